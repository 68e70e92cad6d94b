// Builds the settings dialog's controls and binds their events to the dialog's handlers.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/uSetFrmLayout.h"
#include "qt/uMouseButton.h"
#include "qt/uSetControls.h"
#include "qt/uSetFrmLook.h"
#include "qt/uSetFrmQt.h"
#include "qt/uSetPictures.h"
#include "qt/uTimeEdit.h"

using namespace setdlg;

namespace {

// QRect's four-int constructor takes left, top, width and height, so Width and Height stay sizes
// here and are not turned into right and bottom edges.
QRect ToQRect(const TRect& r) {
    return {r.Left, r.Top, r.Width, r.Height};
}

// None, and any value the switch does not list, fall through to a panel with no border.
TRzPanel::Border ToBorder(SetFrmLayout::TBorder border) {
    switch (border) {
        case SetFrmLayout::TBorder::FlatRounded:
            return TRzPanel::Border::FlatRounded;
        case SetFrmLayout::TBorder::FlatLeft:
            return TRzPanel::Border::FlatLeft;
        case SetFrmLayout::TBorder::None:
            break;
    }
    return TRzPanel::Border::None;
}

}  // namespace

// ---- building ------------------------------------------------------------------------------------

void TSetFrmQt::CreateComponents() {
    // The image list is made before the rows, because each BitButton row is built with ImageList
    // and its image indices into it.
    ImageList = Own(new TImageList(this, ListButtonPictures()), "ImageList");
    CreateRows();
    // Chooses the page shown on opening; it comes after CreateRows, which builds the page control
    // and its pages.
    pgc1->SetActivePage(tsdsbx);
}

// Makes one unplaced widget for a row, of the type its Kind and flags pick. A Page row's parent
// must be a TPageControl, since the page is added through it. A Kind outside the switch gets a
// plain QWidget.
QWidget* TSetFrmQt::CreateRow(const SetFrmLayout::TControl& row, QWidget* parent) {
    using SetFrmLayout::TKind;
    const QString flatBorder = QStringLiteral("QLineEdit { border: 1px solid #808080; }");
    switch (row.Kind) {
        case TKind::Panel: {
            auto* panel = new TPanel(parent);
            // A system colour leaves the panel's default. ListPanel rows below set their colour
            // without this check.
            if (!SetFrmLayout::IsSystemColor(row.Color))
                panel->SetColor(static_cast<setdlg::TColor>(row.Color));
            return panel;
        }
        case TKind::ListPanel: {
            auto* panel = new TRzPanel(parent, ToBorder(row.Border));
            panel->SetColor(static_cast<setdlg::TColor>(row.Color));
            return panel;
        }
        case TKind::Pages:
            return new TPageControl(parent);
        case TKind::Page:
            return qobject_cast<TPageControl*>(parent)->AddPage(row.Name);
        case TKind::Image: {
            auto* image = new TImage(parent);
            if (row.Picture) {
                image->SetPicture(DialogPicture(*row.Picture));
                image->SetStretch(true);
            }
            return image;
        }
        case TKind::Group:
            return new TGroupBox(parent, Q(row.Text));
        case TKind::Label:
            return new TLabel(parent, Q(row.Text));
        case TKind::Check:
            if (row.Framed) {
                auto* box = new TRzCheckBox(parent, Q(row.Text));
                box->CenterCaption = row.Centered;
                return box;
            }
            return new TCheckBox(parent, Q(row.Text));
        case TKind::Radio: {
            auto* radio = new TRadioButton(parent, Q(row.Text));
            radio->setChecked(row.Checked);
            return radio;
        }
        case TKind::Edit: {
            TEdit* edit = row.Framed ? new TRzEdit(parent) : new TEdit(parent);
            // Right-aligned edits run right to left and get a flat one-pixel grey border from the
            // style sheet.
            if (row.RightAligned) {
                edit->setLayoutDirection(Qt::RightToLeft);
                edit->setStyleSheet(flatBorder);
            }
            edit->setText(Q(row.Text));  // before its change handler is bound
            return edit;
        }
        case TKind::Number: {
            auto* number = new TRzNumericEdit(parent, row.Min, row.Max);
            // The row's text holds the start value as digits, and Min and Max bound the box; text
            // that does not parse gives 0 from toInt.
            number->SetValue(QString::fromLatin1(row.Text).toInt());
            return number;
        }
        case TKind::Time: {
            auto* time = new TTimeEdit(parent);
            // The text is read as 24-hour time, e.g. "09:30"; text in another form gives an
            // invalid QTime.
            time->setTime(QTime::fromString(QString::fromLatin1(row.Text), QStringLiteral("HH:mm")));
            return time;
        }
        case TKind::ButtonEdit:
            return new TRzButtonEdit(parent);
        case TKind::BitButton: {
            // Image and DisabledImage are indices into ImageList, which CreateComponents fills
            // first.
            auto* button = new TRzBitBtn(parent, Q(row.Text), ImageList, row.Image, row.DisabledImage);
            button->Color = static_cast<setdlg::TColor>(row.Color);
            return button;
        }
        case TKind::CheckList: {
            auto* list = new TRzCheckList(parent);
            QPalette colours = list->palette();
            // The list's background (the Base role) takes the row's colour; items are added in the
            // table's order.
            colours.setColor(QPalette::Base, ToQColor(static_cast<setdlg::TColor>(row.Color)));
            list->setPalette(colours);
            for (const char* item : row.Items) list->AddItem(Q(item));
            return list;
        }
    }
    return new QWidget(parent);
}

// Builds the rows in table order, places each, then links tab order per parent and fills the
// dialog's fields. A parent must come before its children: it is looked up by name in built, and
// at() throws std::out_of_range otherwise.
void TSetFrmQt::CreateRows() {
    std::map<std::string_view, QWidget*> built;
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> chains;  // each parent's tab order
    const std::vector<SetFrmLayout::TControl>& rows = SetFrmLayout::Controls();
    // placed[i] is row i's rectangle, so both lists are walked with one index.
    const std::vector<TRect>& placed = SetFrmLayout::Place();
    for (size_t i = 0; i < rows.size(); ++i) {
        const SetFrmLayout::TControl& row = rows[i];
        // A row with no Parent goes straight on the dialog.
        QWidget* parent = row.Parent ? built.at(row.Parent) : this;
        QWidget* w = Own(CreateRow(row, parent), row.Name);
        const SetFrmLayout::TFontLook& look = row.Font;
        // The font, and its text colour, apply only when the row names a face; a system colour
        // keeps the palette's own.
        if (look.Face) {
            w->setFont(Face(look));
            if (!SetFrmLayout::IsSystemColor(look.Color)) {
                QPalette colours = w->palette();
                colours.setColor(QPalette::WindowText, ToQColor(static_cast<setdlg::TColor>(look.Color)));
                w->setPalette(colours);
            }
        }
        const QRect r = ToQRect(placed[i]);
        if (row.Kind == SetFrmLayout::TKind::Page) {
            // The page control places its pages: as far in from its edges as the page lies.
            const QRect control = ToQRect(SetFrmLayout::PlaceOf(row.Parent));
            // The page's rectangle is never set; the page control gets margins instead. Example: a
            // 300 x 200 control and a page at (4, 24, 292, 172) give right 295 and bottom 195, so
            // the margins are 4, 24, 300 - 295 - 1 = 4 and 200 - 195 - 1 = 4.
            parent->setContentsMargins(r.left(), r.top(), control.width() - r.right() - 1,
                                       control.height() - r.bottom() - 1);
        } else if (row.Kind == SetFrmLayout::TKind::Label && r.size().isEmpty()) {
            // A label with an empty size is only moved, so it keeps the size it already has.
            w->move(r.topLeft());
        } else {
            w->setGeometry(r);
        }
        if (row.Button) w->setCursor(Qt::PointingHandCursor);
        if (row.Hidden) w->hide();
        // Only rows with a Tab number join their parent's chain.
        if (row.Tab != SetFrmLayout::NoTab) chains[parent].emplace_back(row.Tab, w);
        // Stored last, so later rows can name this widget as their parent.
        built[row.Name] = w;
    }
    for (auto& [parent, chain] : chains) {
        // Pairs sort by tab number first, e.g. tabs 3, 1, 2 become 1, 2, 3; setTabOrder then links
        // each widget to the next, within one parent only.
        std::sort(chain.begin(), chain.end());
        for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    }
    // The fields that name the widgets the rows made; a widget of another type than its field's is a
    // fault of the list or the table, said at once rather than left as a null field.
    const auto take = [&built]<typename T>(T*& field, const char* name) {
        // at() throws std::out_of_range when no row has the field's name.
        field = dynamic_cast<T*>(built.at(name));
        if (!field)
            throw std::logic_error(std::string("the settings dialog's ") + name + " is of another kind");
    };
// Expands to one take call per listed member, passing the field and its name as text.
#define CHIMEWICK_TAKE(type, name) take(name, #name);
    CHIMEWICK_SET_FRM_QT_MEMBERS(CHIMEWICK_TAKE)
#undef CHIMEWICK_TAKE
}

// Routes widget events to Form's handlers; it needs the fields CreateRows takes, since each line
// dereferences one.
void TSetFrmQt::BindHandlers() {
    img1->OnMouseDown = [this](QObject*, Qt::MouseButton button, int x, int y) {
        // The image's own rectangle from (0, 0) is read at the press, so it always has the current
        // size.
        Form.img1MouseDown(x, y, ToMouseButton(button), {0, 0, img1->width(), img1->height()});
    };
    img1->OnMouseMove = [this](QObject*, int x, int y) { Form.img1MouseMove(x, y); };
    img1->OnMouseUp = [this](QObject*, Qt::MouseButton, int, int) { Form.img1MouseUp(); };
    // Without tracking, Qt sends move events only while a button is held.
    img1->setMouseTracking(true);
    img3->OnClick = [this](QObject*) { Form.img3Click(); };

    auto track = [](TPanel* panel, TMouseMoveEvent handler) {
        panel->OnMouseMove = std::move(handler);
        panel->setMouseTracking(true);
    };
    track(pnl_leftbtn_xhbx, [this](QObject*, int, int) { Form.pnl_leftbtn_xhbxMouseMove(); });
    track(pnl_leftbtn_dsbx, [this](QObject*, int, int) { Form.pnl_leftbtn_dsbxMouseMove(); });
    track(pnl_leftbtn_xtsz, [this](QObject*, int, int) { Form.pnl_leftbtn_xtszMouseMove(); });
    track(pnl1, [this](QObject*, int, int) { Form.pnl1MouseMove(); });
    track(pnl3, [this](QObject*, int, int) { Form.pnl3MouseMove(); });

    const TNotifyEvent xhbx = [this](QObject*) { Form.img_leftbtn_XHBXClick(); };
    const TNotifyEvent dsbx = [this](QObject*) { Form.img_leftbtn_DSBXClick(); };
    const TNotifyEvent xtsz = [this](QObject*) { Form.img_leftbtn_XTSZClick(); };
    // Chained assignment: an entry's image and its label share one handler, so a click on either
    // acts alike.
    img_leftbtn_XHBX->OnClick = lbl_11->OnClick = xhbx;
    img_leftbtn_DSBX->OnClick = lbl_12->OnClick = dsbx;
    img_leftbtn_XTSZ->OnClick = lbl_1->OnClick = xtsz;

    edt_flashlonger->OnChange = [this](QObject*) { Form.edt_flashlongerChange(); };
    // The key comes by reference, so the handler can change it; this box uses the key handler
    // named for the period box.
    edt_flashlonger->OnKeyPress = [this](QObject*, char& key) { Form.edt_XHBX_XHZQ1KeyPress(key); };
    img_XHBX_Flash->OnClick = [this](QObject*) { Form.img_XHBX_FlashClick(); };
    edt_BJTP->OnButtonClick = [this](QObject*) { Form.edt_BJTPButtonClick(); };
}
