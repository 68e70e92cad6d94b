// Layout, navigation and dragging of the settings dialog.
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimeEdit>
#include <algorithm>
#include <memory>

#include "app/uSetFrm.h"
#include "app/uSetFrmLayout.h"
#include "qt/uControls.h"
#include "qt/uSetControls.h"
#include "qt/uSetFrmLook.h"
#include "qt/uSetFrmQt.h"
#include "setdialog/SetDialogTestMain.h"

using namespace setdlg;

namespace {

// kPlain and kSelected are the entry-panel colours the navigation tests expect for an unselected
// and a selected entry; they travel through the Qt Test data columns as int and are compared
// against Color() directly.
constexpr setdlg::TColor kPlain = 7920312;
constexpr setdlg::TColor kSelected = 12377261;

// The move reports no button, as a hover does. sendEvent delivers it at once, so the dialog's
// handlers have run before the next check. The global position comes from the widget's current
// place on screen.
void SendMove(QWidget* w, QPoint local) {
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// A press names the left button both as the cause and as held; a release names it as the cause
// with nothing held. This matches the button state Qt reports once the button is up.
void SendButton(QEvent::Type type, QWidget* w, QPoint local) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, local, w->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

// Qt Test runs init before and cleanup after every private slot, so each test starts from a newly
// built and shown dialog.
class SetFrmLayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSetFrm> form;
    // frm is constructed from a reference to *form and is handed back to form->FormCreate, so the
    // two are used only as a pair.
    std::unique_ptr<TSetFrmQt> frm;

    // Which highlight bars are shown, as X (XHBX), D (DSBX), S (XTSZ) or "-" for none.
    QString ShownBars() const {
        // Letters are appended in the fixed order X, D, S, so two visible bars would read "XD". An
        // empty result becomes "-" so that data rows can name the no-bar case with a non-empty
        // string.
        QString shown;
        if (!frm->img_leftbtn_XHBX->isHidden()) shown += u'X';
        if (!frm->img_leftbtn_DSBX->isHidden()) shown += u'D';
        if (!frm->img_leftbtn_XTSZ->isHidden()) shown += u'S';
        return shown.isEmpty() ? QStringLiteral("-") : shown;
    }

private slots:
    // FormCreate runs after the Qt window exists and before it is shown. Waiting for exposure
    // gives the widgets real geometry and painting before tests grab pixels or send mouse events.
    void init() {
        form = std::make_unique<TSetFrm>();
        frm = std::make_unique<TSetFrmQt>(*form);
        form->FormCreate(*frm);
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    }
    // The two objects are destroyed in the reverse order of their creation.
    void cleanup() {
        frm.reset();
        form.reset();
    }

    // The window is expected to be frameless and to stay on top; its title is compared as a
    // literal string.
    void window() {
        QCOMPARE(frm->objectName(), QStringLiteral("SetFrm"));
        QCOMPARE(frm->size(), QSize(703, 341));
        QVERIFY(frm->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(frm->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(frm->windowTitle(), QStringLiteral("设置"));
    }

    // What the user sees once the dialog has opened on the reminder page: the title strip, the close
    // picture at its right end, the green column with the selected entry on top and the system entry
    // directly below it, and the page area framed by green bars.
    void drawnLayout() {
        // qWait(0) processes pending events so the page switch and repaint have happened before
        // grab() renders the widget tree.
        form->img_leftbtn_XHBXClick();
        QTest::qWait(0);
        const QImage shot = frm->grab().toImage();
        QCOMPARE(shot.size(), QSize(703, 341));
        struct Spot {
            const char* what;
            QPoint at;
            QColor color;
        } spots[] = {
            {"title strip", {300, 10}, QColor(0xF0, 0xFB, 0xFF)},
            {"selected reminder entry", {10, 30}, QColor(0xAD, 0xDC, 0xBC)},
            {"system entry right below", {10, 70}, QColor(0xB8, 0xDA, 0x78)},
            {"bare column", {60, 300}, QColor(0xB8, 0xDA, 0x78)},
            {"bar above the pages", {300, 23}, QColor(0xB8, 0xDA, 0x78)},
            {"bar right of the pages", {701, 200}, QColor(0xB8, 0xDA, 0x78)},
            {"bar below the pages", {300, 339}, QColor(0xB8, 0xDA, 0x78)},
        };
        // Every spot must match its colour exactly; QVERIFY2 names the failing spot.
        for (const Spot& spot : spots) QVERIFY2(shot.pixelColor(spot.at) == spot.color, spot.what);
        // The close picture covers the strip's right end.
        QVERIFY(shot.pixelColor(688, 11) != QColor(0xF0, 0xFB, 0xFF));
        // The system entry's caption is drawn in its panel, below the reminder entry.
        bool captionInk = false;
        // Scans x from 35 to 94 on row 83 (63 + 20). Any single pixel that differs from the column
        // green counts as caption ink.
        for (int x = 35; x < 95; ++x)
            if (shot.pixelColor(x, 63 + 20) != QColor(0xB8, 0xDA, 0x78)) captionInk = true;
        QVERIFY(captionInk);
    }

    // After FormCreate the dialog has three pages, the list entry's panel and GroupBox1 are
    // hidden, the check list holds two items, the fourth radio button is set and the image list
    // has six pictures.
    void pagesWithoutTabs() {
        QCOMPARE(frm->pgc1->count(), 3);
        QCOMPARE(frm->pgc1->widget(0), frm->tsxhbx);
        QCOMPARE(frm->pgc1->widget(2), frm->tsxtsz);
        // A fresh dialog stands on the reminder-list page until the navigation switches it.
        QCOMPARE(frm->pgc1->ActivePage(), frm->tsdsbx);
        QCOMPARE(frm->tsdsbx->geometry(), QRect(4, 5, 555, 303));
        QVERIFY(frm->pnl_leftbtn_dsbx->isHidden());
        QVERIFY(frm->GroupBox1->isHidden());
        QCOMPARE(frm->RzCheckList1->count(), 2);
        QCOMPARE(frm->RzCheckList1->item(1)->text(), QStringLiteral("asdf"));
        QVERIFY(frm->RzRadioButton4->isChecked());
        QCOMPARE(frm->ImageList->Count(), 6);
    }

    // The dialog holds one widget per row of the layout table: of the row's kind, under its parent, at
    // the place the table gives it, with its caption or default text, font, fill and picture, hidden
    // where the row is.
    void everyControlOfTheDialog() {
        using SetFrmLayout::TKind;
        // A dialog as built, before the settings fill it.
        TSetFrm bare;
        // A second dialog is built without FormCreate, so every widget shows only what the layout
        // table gives it. The local frm shadows the member for the rest of this test.
        TSetFrmQt built(bare);
        TSetFrmQt* frm = &built;
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm));
        // Each table row is looked up by its Latin-1 name as an objectName among the dialog's
        // descendants.
        for (const SetFrmLayout::TControl& row : SetFrmLayout::Controls()) {
            const QString name = QString::fromLatin1(row.Name);
            auto* widget = frm->findChild<QWidget*>(name);
            QVERIFY2(widget, qPrintable(name));
            // A row without a Parent is expected directly under the dialog.
            QWidget* parent = row.Parent ? frm->findChild<QWidget*>(QString::fromLatin1(row.Parent)) : frm;
            QVERIFY2(parent && widget->parentWidget() == parent, qPrintable(name));
            const QString text = Q(row.Text);
            // The expected place comes from PlaceOf by name rather than from the row itself. It is
            // turned into a QRect from left, top, width and height.
            const TRect placed = SetFrmLayout::PlaceOf(row.Name);
            const QRect r(placed.Left, placed.Top, placed.Width, placed.Height);
            QString shown;
            switch (row.Kind) {
                case TKind::Panel:
                    QVERIFY2(qobject_cast<TPanel*>(widget), qPrintable(name));
                    // A panel's colour is compared only when IsSystemColor reports that the row's
                    // colour is not a system colour.
                    if (!SetFrmLayout::IsSystemColor(row.Color))
                        QCOMPARE(qobject_cast<TPanel*>(widget)->Color(),
                                 static_cast<setdlg::TColor>(row.Color));
                    break;
                case TKind::ListPanel:
                    QVERIFY2(qobject_cast<TRzPanel*>(widget), qPrintable(name));
                    break;
                case TKind::Pages:
                    QVERIFY2(qobject_cast<TPageControl*>(widget), qPrintable(name));
                    break;
                case TKind::Page:
                    QVERIFY2(qobject_cast<TTabSheet*>(widget), qPrintable(name));
                    // The page control places a page as it comes to the front.
                    qobject_cast<TPageControl*>(parent)->SetActivePage(qobject_cast<TTabSheet*>(widget));
                    QTest::qWait(0);
                    break;
                case TKind::Image: {
                    auto* image = qobject_cast<TImage*>(widget);
                    QVERIFY2(image, qPrintable(name));
                    // An image holds a picture exactly when its row names one.
                    QCOMPARE(image->HasPicture(), row.Picture != nullptr);
                    break;
                }
                case TKind::Group:
                    QVERIFY2(qobject_cast<TGroupBox*>(widget), qPrintable(name));
                    shown = qobject_cast<QGroupBox*>(widget)->title();
                    break;
                case TKind::Label:
                    QVERIFY2(qobject_cast<QLabel*>(widget), qPrintable(name));
                    shown = qobject_cast<QLabel*>(widget)->text();
                    break;
                case TKind::Check:
                    // Framed picks the expected class: the Rz variant when set, the plain one
                    // otherwise.
                    QVERIFY2(row.Framed ? qobject_cast<TRzCheckBox*>(widget) != nullptr
                                        : qobject_cast<TCheckBox*>(widget) != nullptr,
                             qPrintable(name));
                    // Every check box of a dialog built this way starts unchecked.
                    QVERIFY(!qobject_cast<QCheckBox*>(widget)->isChecked());
                    shown = qobject_cast<QCheckBox*>(widget)->text();
                    break;
                case TKind::Radio:
                    QVERIFY2(qobject_cast<TRadioButton*>(widget), qPrintable(name));
                    QCOMPARE(qobject_cast<QRadioButton*>(widget)->isChecked(), row.Checked);
                    shown = qobject_cast<QRadioButton*>(widget)->text();
                    break;
                case TKind::Edit:
                    QVERIFY2(row.Framed ? qobject_cast<TRzEdit*>(widget) != nullptr
                                        : qobject_cast<TEdit*>(widget) != nullptr,
                             qPrintable(name));
                    // A row marked RightAligned must show as a right-to-left edit, and no other
                    // row may.
                    QCOMPARE(widget->layoutDirection() == Qt::RightToLeft, row.RightAligned);
                    shown = qobject_cast<QLineEdit*>(widget)->text();
                    break;
                case TKind::Number: {
                    // The default value, brought within the box's range.
                    auto* number = qobject_cast<TRzNumericEdit*>(widget);
                    QVERIFY2(number, qPrintable(name));
                    QCOMPARE(number->Min(), row.Min);
                    QCOMPARE(number->Max(), row.Max);
                    // The row text is parsed as an int and clamped into Min..Max. For example,
                    // text "120" with Max 60 expects 60, and text that does not parse gives 0
                    // before clamping.
                    QCOMPARE(number->Value(), std::clamp(text.toInt(), number->Min(), number->Max()));
                    shown = text;
                    break;
                }
                case TKind::Time:
                    QVERIFY2(qobject_cast<QTimeEdit*>(widget), qPrintable(name));
                    // The time is rendered as HH:mm so it can be compared with the row's text
                    // below.
                    shown = qobject_cast<QTimeEdit*>(widget)->time().toString(QStringLiteral("HH:mm"));
                    break;
                case TKind::ButtonEdit:
                    QVERIFY2(qobject_cast<TRzButtonEdit*>(widget), qPrintable(name));
                    shown = qobject_cast<QLineEdit*>(widget)->text();
                    break;
                case TKind::BitButton: {
                    auto* button = qobject_cast<TRzBitBtn*>(widget);
                    QVERIFY2(button, qPrintable(name));
                    QCOMPARE(button->Color, static_cast<setdlg::TColor>(row.Color));
                    // The 16×16 normal-mode icon must equal the image-list picture at row.Image,
                    // and the disabled-mode icon the one at row.DisabledImage.
                    QCOMPARE(button->icon().pixmap(16, 16).toImage(),
                             frm->ImageList->Picture(row.Image).toImage());
                    QCOMPARE(button->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
                             frm->ImageList->Picture(row.DisabledImage).toImage());
                    shown = button->text();
                    break;
                }
                case TKind::CheckList: {
                    auto* list = qobject_cast<TRzCheckList*>(widget);
                    QVERIFY2(list, qPrintable(name));
                    QCOMPARE(list->count(), static_cast<int>(row.Items.size()));
                    for (int i = 0; i < list->count(); ++i) {
                        QCOMPARE(list->item(i)->text(), Q(row.Items[static_cast<size_t>(i)]));
                        QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
                    }
                    // The check list's Base palette role carries the row colour converted by
                    // ToQColor.
                    QCOMPARE(list->palette().color(QPalette::Base),
                             ToQColor(static_cast<setdlg::TColor>(row.Color)));
                    break;
                }
            }
            // The kinds listed here must show the row's text exactly. All other kinds leave shown
            // empty, so for them the comparison only demands an empty string and their row text is
            // not checked.
            QCOMPARE(shown, row.Kind == TKind::Number || row.Kind == TKind::Time ||
                                    row.Kind == TKind::Group || row.Kind == TKind::Label ||
                                    row.Kind == TKind::Check || row.Kind == TKind::Radio ||
                                    row.Kind == TKind::Edit || row.Kind == TKind::ButtonEdit ||
                                    row.Kind == TKind::BitButton
                                ? text
                                : QString());
            // A label whose table size is empty is checked only for its position; its size is
            // whatever the widget takes.
            if (row.Kind == TKind::Label && r.size().isEmpty()) {
                QCOMPARE(widget->pos(), r.topLeft());
            } else {
                QCOMPARE(widget->geometry(), r);
            }
            if (row.Kind != TKind::Page) QCOMPARE(widget->isHidden(), row.Hidden);
            // The pointing-hand cursor appears exactly on rows marked Button.
            QCOMPARE(widget->cursor().shape() == Qt::PointingHandCursor, row.Button);
            // The font the row asks for, its own or a parent's.
            const SetFrmLayout::TFontLook look = SetFrmLayout::FontOf(row);
            QCOMPARE(widget->font().family(), Q(look.Face));
            QCOMPARE(widget->font().pixelSize(), look.Pixels);
            QCOMPARE(widget->font().bold(), look.Bold);
            // The text colour is compared only when it is not a system colour, as for panels
            // above.
            if (!SetFrmLayout::IsSystemColor(look.Color))
                QCOMPARE(widget->palette().color(QPalette::WindowText),
                         ToQColor(static_cast<setdlg::TColor>(look.Color)));
        }
    }

    // Tab moves through a page's controls in the table's tab order: the next control in the focus
    // chain that takes Tab after each one (beyond its own inner widgets) is the next row's.
    void tabOrder_data() {
        // Each row gives the navigation bar to click, the parent whose children form the chain,
        // and how many table rows are expected under that parent.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("controls");
        QTest::newRow("reminders") << "img_leftbtn_XHBX"
                                   << "GroupBox2" << 12;
        QTest::newRow("reminder list") << "img_leftbtn_DSBX"
                                       << "RzPanel3" << 15;
    }
    void tabOrder() {
        QFETCH(QString, entry);
        QFETCH(QString, parent);
        QFETCH(int, controls);
        // Any entry other than the reminder bar falls through to the list bar's click handler.
        if (entry == QLatin1String("img_leftbtn_XHBX"))
            form->img_leftbtn_XHBXClick();
        else
            form->img_leftbtn_DSBXClick();
        std::vector<QWidget*> chain;
        // TabOrder yields rows already in tab order; keeping only the rows under the given parent
        // gives the chain for one page.
        for (const SetFrmLayout::TControl* row : SetFrmLayout::TabOrder())
            if (QLatin1String(row->Parent) == parent)
                chain.push_back(frm->findChild<QWidget*>(QString::fromLatin1(row->Name)));
        QCOMPARE(chain.size(), static_cast<size_t>(controls));
        // For each pair of neighbours, the walk goes forward from chain[i] and skips its own
        // descendants, widgets not visible within the dialog, and widgets without Tab focus. The
        // walk stops if it comes back round to chain[i]. The widget it finds must be the next
        // row's widget or lie inside it.
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            QWidget* next = chain[i]->nextInFocusChain();
            while (next != chain[i] && (chain[i]->isAncestorOf(next) || !next->isVisibleTo(frm.get()) ||
                                        !(next->focusPolicy() & Qt::TabFocus)))
                next = next->nextInFocusChain();
            QVERIFY2(next == chain[i + 1] || chain[i + 1]->isAncestorOf(next),
                     qPrintable(chain[i + 1]->objectName()));
        }
    }

    void framedCheckBoxColours() {
        // All four framed check boxes share the same frame colour, highlight colour and hot
        // tracking; only the centred caption differs between them.
        for (TRzCheckBox* box : {frm->chk_startxhbx, frm->cbDsbj3, frm->chk_KJQD, frm->RzCheckBox1}) {
            QCOMPARE(box->FrameColor, 8409372);
            QCOMPARE(box->HighlightColor, 2203937);
            QVERIFY(box->HotTrack);
        }
        QVERIFY(frm->chk_startxhbx->CenterCaption);
        QVERIFY(!frm->chk_KJQD->CenterCaption);
        // This pins ToQColor's conversion for the frame colour to a fixed RGB triple.
        QCOMPARE(ToQColor(8409372), QColor(0x1C, 0x51, 0x80));
        QCOMPARE(frm->pnl2->palette().color(QPalette::Window), QColor(0xEB, 0xF7, 0xF2));
    }

    // The rows show that names match bars regardless of case, but only as whole names. Extra
    // characters ("XHBx1") or a name that is not a bar (img1) select no bar.
    void showHoverImage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << "NUN"
                              << "-";
        QTest::newRow("reminder") << "img_leftbtn_XHBX"
                                  << "X";
        QTest::newRow("system, capitals") << "IMG_LEFTBTN_XTSZ"
                                          << "S";
        QTest::newRow("list, lower case") << "img_leftbtn_dsbx"
                                          << "D";
        QTest::newRow("drag strip is no bar") << "img1"
                                              << "-";
        QTest::newRow("other letters stay") << "img_leftbtn_XHBx1"
                                            << "-";
    }
    void showHoverImage() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // The XTSZ bar is shown first, so every row also proves the call hides the previous bar.
        // That includes a name matching nothing, which leaves "-".
        form->ShowHoverImage("img_leftbtn_XTSZ");
        form->ShowHoverImage(name.toStdString());
        QCOMPARE(ShownBars(), shown);
        // Every bar fills its entry, shown or not.
        for (TImage* bar : {frm->img_leftbtn_XHBX, frm->img_leftbtn_DSBX, frm->img_leftbtn_XTSZ})
            QCOMPARE(bar->geometry(), QRect(0, 0, 137, 41));
        // The drag strip and the close picture are images too, but ShowHoverImage never hides
        // them.
        QVERIFY(!frm->img1->isHidden());
        QVERIFY(!frm->img3->isHidden());
    }

    void selectNavButton_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("xhbx");
        QTest::addColumn<int>("dsbx");
        QTest::addColumn<int>("xtsz");
        // The list entry's panel is recoloured even though it is hidden, and the name match
        // ignores case here as well.
        QTest::newRow("hidden entry, mixed case") << "pnl_leftbtn_dsBX" << kPlain << kSelected << kPlain;
        QTest::newRow("system") << "PNL_LEFTBTN_XTSZ" << kPlain << kPlain << kSelected;
        QTest::newRow("none") << "pnl1" << kPlain << kPlain << kPlain;
    }
    void selectNavButton() {
        QFETCH(QString, name);
        QFETCH(int, xhbx);
        QFETCH(int, dsbx);
        QFETCH(int, xtsz);
        // Selecting the reminder entry first shows that each call clears the earlier selection.
        // The "none" row ends with all three entries plain.
        form->SelectNavButton("pnl_leftbtn_xhbx");
        form->SelectNavButton(name.toStdString());
        QCOMPARE(frm->pnl_leftbtn_xhbx->Color(), xhbx);
        QCOMPARE(frm->pnl_leftbtn_dsbx->Color(), dsbx);
        QCOMPARE(frm->pnl_leftbtn_xtsz->Color(), xtsz);
        // The Color value is also written into the panel's Window palette role, so it is what gets
        // painted.
        QCOMPARE(frm->pnl_leftbtn_xhbx->palette().color(QPalette::Window), ToQColor(xhbx));
        // Panels of other kinds or without the entry marker keep their colours.
        QCOMPARE(frm->pnl1->Color(), kPlain);
        // pnl1 carries the plain colour but is not an entry, and pnl3 keeps its own colour;
        // neither changes.
        QCOMPARE(frm->pnl3->Color(), 16776176);
    }

    void hoverOverEntriesAndColumn() {
        // Hovering an entry shows its bar and hides the others. Hovering the bare column at y 200
        // hides all bars, while hovering the page area leaves the current bar shown.
        SendMove(frm->pnl_leftbtn_xtsz, QPoint(5, 5));
        QCOMPARE(ShownBars(), QStringLiteral("S"));
        SendMove(frm->pnl_leftbtn_xhbx, QPoint(5, 5));
        QCOMPARE(ShownBars(), QStringLiteral("X"));
        SendMove(frm->pnl1, QPoint(5, 200));  // bare column below the entries
        QCOMPARE(ShownBars(), QStringLiteral("-"));
        SendMove(frm->pnl_leftbtn_xhbx, QPoint(5, 5));
        SendMove(frm->pnl2, QPoint(50, 50));  // the page area removes nothing
        QCOMPARE(ShownBars(), QStringLiteral("X"));
    }

    void clickingLabelOrBarSwitchesPage_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("selected");
        QTest::newRow("system label") << "lbl_1"
                                      << "tsxtsz"
                                      << "pnl_leftbtn_xtsz";
        QTest::newRow("system bar") << "img_leftbtn_XTSZ"
                                    << "tsxtsz"
                                    << "pnl_leftbtn_xtsz";
        QTest::newRow("reminder label") << "lbl_11"
                                        << "tsxhbx"
                                        << "pnl_leftbtn_xhbx";
        QTest::newRow("reminder bar") << "img_leftbtn_XHBX"
                                      << "tsxhbx"
                                      << "pnl_leftbtn_xhbx";
        QTest::newRow("list bar") << "img_leftbtn_DSBX"
                                  << "tsdsbx"
                                  << "pnl_leftbtn_dsbx";
    }
    void clickingLabelOrBarSwitchesPage() {
        QFETCH(QString, target);
        QFETCH(QString, page);
        QFETCH(QString, selected);
        // The starting page always differs from the expected one (tsxtsz when tsxhbx is expected,
        // otherwise tsxhbx), so a switch is observable.
        frm->pgc1->SetActivePage(page == QLatin1String("tsxhbx") ? frm->tsxtsz : frm->tsxhbx);
        // A bar can be clicked once the pointer has shown it (the list entry's panel is hidden otherwise).
        if (target.startsWith(QLatin1String("img_"))) form->ShowHoverImage(target.toStdString());
        // The list entry's panel starts hidden, and a click on a hidden widget would not reach the
        // bar inside it.
        if (target == QLatin1String("img_leftbtn_DSBX")) frm->pnl_leftbtn_dsbx->show();
        auto* w = frm->findChild<QWidget*>(target);
        // The click lands at (3, 3), inside the smallest target widget.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(frm->pgc1->ActivePage()->objectName(), page);
        // After a switch no bar is shown, and only the entry that belongs to the new page has the
        // selected colour.
        QCOMPARE(ShownBars(), QStringLiteral("-"));
        for (TPanel* entry : {frm->pnl_leftbtn_xhbx, frm->pnl_leftbtn_dsbx, frm->pnl_leftbtn_xtsz})
            QCOMPARE(entry->Color(), entry->objectName() == selected ? kSelected : kPlain);
    }

    // x 120 on the system entry is meant to miss its label, and no bar has been shown to catch the
    // click, so the page must stay on reminders.
    void pressingOnTheBareEntrySelectsNothing() {
        form->img_leftbtn_XHBXClick();
        QTest::mouseClick(frm->pnl_leftbtn_xtsz, Qt::LeftButton, {}, QPoint(120, 5));
        QCOMPARE(frm->pgc1->ActivePage(), frm->tsxhbx);
    }

    void titleStripDrags() {
        // A press on the strip starts the drag, and a move of (30, 15) in strip coordinates moves
        // the window by the same amount.
        const QPoint start = frm->pos();
        SendButton(QEvent::MouseButtonPress, frm->img1, QPoint(100, 10));
        SendMove(frm->img1, QPoint(130, 25));
        QCOMPARE(frm->pos(), start + QPoint(30, 15));
        // The window has moved under a resting pointer, which now lies at (100, 10) again: no step.
        SendMove(frm->img1, QPoint(100, 10));
        QCOMPARE(frm->pos(), start + QPoint(30, 15));
        // Releasing ends the drag, so the later move at (150, 15) leaves the window where it is.
        SendButton(QEvent::MouseButtonRelease, frm->img1, QPoint(100, 10));
        QVERIFY(!form->FormMove.IsMoving);
        SendMove(frm->img1, QPoint(150, 15));
        QCOMPARE(frm->pos(), start + QPoint(30, 15));
    }

    // Pressing the caption label must not start a drag, and a move over the strip with no drag
    // under way must not move the window. The release leaves the mouse state clear for the next
    // test.
    void captionDoesNotDrag() {
        const QPoint start = frm->pos();
        QTest::mousePress(frm->lbl_3, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!form->FormMove.IsMoving);
        SendMove(frm->img1, QPoint(200, 20));
        QCOMPARE(frm->pos(), start);
        QTest::mouseRelease(frm->lbl_3, Qt::LeftButton, {}, QPoint(5, 5));
    }
};

// The macro supplies the test program's main for this class. The .moc include supplies the
// meta-object code for a Q_OBJECT class defined in a .cpp file.
CHIMEWICK_SETDIALOG_TEST_MAIN(SetFrmLayoutTest)
#include "SetFrmLayoutTest.moc"
