// The settings dialog's pictures: resources of the program at their sizes in 24-bit colour, the same
// pixels as the Windows program's bitmaps, transparent only around the drawing, shown by the dialog.
#include <QFile>
#include <QImage>
#include <QTest>
#include <memory>
#include <vector>

#include "app/uSetFrm.h"
#include "app/uSetFrmPictures.h"
#include "qt/shell/uResources.h"
#include "qt/uControls.h"
#include "qt/uSetControls.h"
#include "qt/uSetFrmQt.h"
#include "qt/uSetPictures.h"
#include "setdialog/SetDialogTestMain.h"

using namespace setdlg;

namespace {

QString Name(const SetFrmPictures::TPicture& picture) {
    return QString::fromLatin1(picture.File);
}

// The Windows program's bitmap of a picture: its file name ending in .bmp.
QString WindowsBitmap(const SetFrmPictures::TPicture& picture) {
    QString name = Name(picture);
    name.replace(QStringLiteral(".png"), QStringLiteral(".bmp"));
    return QStringLiteral(CHIMEWICK_WIN32_PICTURES "/") + name;
}

// Bits per pixel as a Windows bitmap file's header gives them (0 when it is no bitmap file).
int BitmapFileDepth(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray header = file.read(30);
    if (header.size() < 30 || !header.startsWith("BM")) return 0;
    return static_cast<unsigned char>(header[28]) | static_cast<unsigned char>(header[29]) << 8;
}

// Whether two pictures hold the same pixels (whatever colour space their files name).
bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
        }
    }
    return true;
}

// How many pixels of the key colour (the bottom-left pixel's) cannot be reached from the picture's
// edge through key-coloured pixels: holes a transparent picture would show through.
int KeyColouredHoles(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const QRgb key = image.pixel(0, h - 1);
    std::vector<char> reached(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    std::vector<QPoint> todo;
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        char& seen = reached[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        if (seen || image.pixel(x, y) != key) return;
        seen = 1;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }
    int holes = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (image.pixel(x, y) == key &&
                !reached[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)])
                ++holes;
        }
    }
    return holes;
}

enum class TShape { Plus, Minus, Floppy, Other };
enum class TShade { Blue, Grey, Other };

// What a list button picture shows, read from a few pixels: a plus has both bars through its middle, a
// minus only the level one, a floppy disk fills its top-left corner.
TShape ShapeOf(const QImage& image) {
    const auto inked = [&image](int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); };
    if (inked(2, 2)) return TShape::Floppy;
    if (inked(4, 7) && inked(7, 4)) return TShape::Plus;
    if (inked(4, 7) && !inked(7, 4)) return TShape::Minus;
    return TShape::Other;
}

TShade ShadeOf(const QImage& image, TShape shape) {
    const QColor c = image.pixelColor(shape == TShape::Floppy ? QPoint(2, 2) : QPoint(4, 7));
    if (c.blue() > c.red() + 64 && c.blue() > c.green() + 64) return TShade::Blue;
    if (c.red() == c.green() && c.green() == c.blue()) return TShade::Grey;
    return TShade::Other;
}

}  // namespace

class SetPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsA24BitResourceAtItsSize() {
        for (const SetFrmPictures::TPicture& picture : SetFrmPictures::All) {
            const QImage image = ResourcePicture(Name(picture));
            QVERIFY2(!image.isNull(), picture.File);
            QCOMPARE(image.size(), QSize(picture.Width, picture.Height));
            // A PNG file of 8-bit red, green and blue loads as RGB32 (a palette or an alpha channel would
            // not).
            QVERIFY2(image.format() == QImage::Format_RGB32, picture.File);
        }
    }

    void theWindowsBitmapHoldsTheSamePixels() {
        for (const SetFrmPictures::TPicture& picture : SetFrmPictures::All) {
            const QString bitmap = WindowsBitmap(picture);
            QCOMPARE(BitmapFileDepth(bitmap), 24);
            const QImage windows(bitmap);
            QVERIFY2(!windows.isNull(), qPrintable(bitmap));
            QVERIFY2(SamePixels(windows, ResourcePicture(Name(picture))), picture.File);
        }
    }

    // A transparent picture leaves out its key colour: only around the drawing, never a hole in it.
    void transparentPicturesAreSeeThroughOnlyAroundTheDrawing() {
        for (const SetFrmPictures::TPicture& picture : SetFrmPictures::All) {
            if (!picture.Transparent) continue;
            QCOMPARE(KeyColouredHoles(ResourcePicture(Name(picture))), 0);
        }
        struct TShown {
            QPixmap Pixmap;
            SetFrmPictures::TPicture Picture;
        };
        for (const TShown& shown :
             {TShown{DialogPicture(SetFrmPictures::HighlightBar), SetFrmPictures::HighlightBar},
              TShown{DialogPicture(SetFrmPictures::Close), SetFrmPictures::Close}}) {
            const QImage image = shown.Pixmap.toImage();
            QCOMPARE(image.size(), QSize(shown.Picture.Width, shown.Picture.Height));
            QCOMPARE(qAlpha(image.pixel(0, image.height() - 1)), 0);
            QCOMPARE(qAlpha(image.pixel(image.width() - 1, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        }
        const QImage browse = DialogPicture(SetFrmPictures::Browse).toImage();
        QCOMPARE(browse.size(), QSize(SetFrmPictures::Browse.Width, SetFrmPictures::Browse.Height));
        QVERIFY(!browse.hasAlphaChannel());
    }

    void listButtonPicturesInTheirOrder() {
        const std::vector<QPixmap> pictures = ListButtonPictures();
        const struct {
            TShape Shape;
            TShade Shade;
        } expected[] = {{TShape::Plus, TShade::Blue},   {TShape::Plus, TShade::Grey},
                        {TShape::Minus, TShade::Blue},  {TShape::Minus, TShade::Grey},
                        {TShape::Floppy, TShade::Blue}, {TShape::Floppy, TShade::Grey}};
        QCOMPARE(pictures.size(), std::size(expected));
        for (size_t i = 0; i < pictures.size(); ++i) {
            const QImage image = pictures[i].toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(image.size(), QSize(16, 16));
            const TShape shape = ShapeOf(image);
            QVERIFY2(shape == expected[i].Shape, qPrintable(QString::number(i)));
            QVERIFY2(ShadeOf(image, shape) == expected[i].Shade, qPrintable(QString::number(i)));
        }
    }

    // The dialog shows them: the close button, the three highlight bars, the browse button and the
    // list's image list (a picture missing from the resources would leave a blank).
    void theDialogShowsThePictures() {
        TSetFrm form;
        TSetFrmQt frm(form);
        form.FormCreate(frm);
        QCOMPARE(frm.img3->Picture().size(), QSize(220, 220));
        for (TImage* bar : {frm.img_leftbtn_XHBX, frm.img_leftbtn_DSBX, frm.img_leftbtn_XTSZ})
            QCOMPARE(bar->Picture().size(), QSize(159, 38));
        QCOMPARE(frm.img_XHBX_Flash->Picture().size(), QSize(20, 20));
        QCOMPARE(frm.ImageList->Count(), 6);
        for (int i = 0; i < frm.ImageList->Count(); ++i)
            QCOMPARE(frm.ImageList->Picture(i).size(), QSize(16, 16));
    }
};

CHIMEWICK_SETDIALOG_TEST_MAIN(SetPicturesTest)
#include "SetPicturesTest.moc"
