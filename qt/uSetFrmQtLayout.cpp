// Builds the settings dialog's controls and binds their events to the dialog's handlers.
#include <algorithm>
#include <map>
#include <string_view>
#include <type_traits>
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

QRect ToQRect(const TRect& r) {
    return {r.Left, r.Top, r.Width, r.Height};
}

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
    ImageList = Own(new TImageList(this, ListButtonPictures()), "ImageList");
    CreateRows();
    pgc1->SetActivePage(tsdsbx);
}

QWidget* TSetFrmQt::CreateRow(const SetFrmLayout::TControl& row, QWidget* parent) {
    using SetFrmLayout::TKind;
    const QString flatBorder = QStringLiteral("QLineEdit { border: 1px solid #808080; }");
    switch (row.Kind) {
        case TKind::Panel: {
            auto* panel = new TPanel(parent);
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
            if (row.RightAligned) {
                edit->setLayoutDirection(Qt::RightToLeft);
                edit->setStyleSheet(flatBorder);
            }
            edit->setText(Q(row.Text));  // before its change handler is bound
            return edit;
        }
        case TKind::Number: {
            auto* number = new TRzNumericEdit(parent, row.Min, row.Max);
            number->SetValue(QString::fromLatin1(row.Text).toInt());
            return number;
        }
        case TKind::Time: {
            auto* time = new TTimeEdit(parent);
            time->setTime(QTime::fromString(QString::fromLatin1(row.Text), QStringLiteral("HH:mm")));
            return time;
        }
        case TKind::ButtonEdit:
            return new TRzButtonEdit(parent);
        case TKind::BitButton: {
            auto* button = new TRzBitBtn(parent, Q(row.Text), ImageList, row.Image, row.DisabledImage);
            button->Color = static_cast<setdlg::TColor>(row.Color);
            return button;
        }
        case TKind::CheckList: {
            auto* list = new TRzCheckList(parent);
            QPalette colours = list->palette();
            colours.setColor(QPalette::Base, ToQColor(static_cast<setdlg::TColor>(row.Color)));
            list->setPalette(colours);
            for (const char* item : row.Items) list->AddItem(Q(item));
            return list;
        }
    }
    return new QWidget(parent);
}

void TSetFrmQt::CreateRows() {
    std::map<std::string_view, QWidget*> built;
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> chains;  // each parent's tab order
    const std::vector<SetFrmLayout::TControl>& rows = SetFrmLayout::Controls();
    const std::vector<TRect>& placed = SetFrmLayout::Place();
    for (size_t i = 0; i < rows.size(); ++i) {
        const SetFrmLayout::TControl& row = rows[i];
        QWidget* parent = row.Parent ? built.at(row.Parent) : this;
        QWidget* w = Own(CreateRow(row, parent), row.Name);
        const SetFrmLayout::TFontLook& look = row.Font;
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
            parent->setContentsMargins(r.left(), r.top(), control.width() - r.right() - 1,
                                       control.height() - r.bottom() - 1);
        } else if (row.Kind == SetFrmLayout::TKind::Label && r.size().isEmpty()) {
            w->move(r.topLeft());
        } else {
            w->setGeometry(r);
        }
        if (row.Button) w->setCursor(Qt::PointingHandCursor);
        if (row.Hidden) w->hide();
        if (row.Tab != SetFrmLayout::NoTab) chains[parent].emplace_back(row.Tab, w);
        built[row.Name] = w;
    }
    for (auto& [parent, chain] : chains) {
        std::sort(chain.begin(), chain.end());
        for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    }
    // The fields that name the widgets the rows made.
    const auto take = [&built](auto*& field, const char* name) {
        field = static_cast<std::remove_reference_t<decltype(field)>>(built.at(name));
    };
    take(pnl3, "pnl3");
    take(pnl_TOP, "pnl_TOP");
    take(pnl_TOP_R2, "pnl_TOP_R2");
    take(img3, "img3");
    take(pnl_TOP_CLIENT, "pnl_TOP_CLIENT");
    take(img1, "img1");
    take(lbl_3, "lbl_3");
    take(pnl1, "pnl1");
    take(pnl_leftbtn_xhbx, "pnl_leftbtn_xhbx");
    take(img_leftbtn_XHBX, "img_leftbtn_XHBX");
    take(lbl_11, "lbl_11");
    take(pnl_leftbtn_dsbx, "pnl_leftbtn_dsbx");
    take(img_leftbtn_DSBX, "img_leftbtn_DSBX");
    take(lbl_12, "lbl_12");
    take(pnl_leftbtn_xtsz, "pnl_leftbtn_xtsz");
    take(img_leftbtn_XTSZ, "img_leftbtn_XTSZ");
    take(lbl_1, "lbl_1");
    take(pnl2, "pnl2");
    take(Panel1, "Panel1");
    take(pnl4, "pnl4");
    take(pnl_bottom, "pnl_bottom");
    take(pgc1, "pgc1");
    take(tsxhbx, "tsxhbx");
    take(tsdsbx, "tsdsbx");
    take(tsxtsz, "tsxtsz");
    take(GroupBox2, "GroupBox2");
    take(chk_startxhbx, "chk_startxhbx");
    take(lbl_xhbxzq, "lbl_xhbxzq");
    take(edt_XHBX_XHZQ, "edt_XHBX_XHZQ");
    take(lbl_2, "lbl_2");
    take(lbl_13, "lbl_13");
    take(edt_XHBX_TXNR, "edt_XHBX_TXNR");
    take(cbDsbj, "cbDsbj");
    take(Label6, "Label6");
    take(edt_OnTime, "edt_OnTime");
    take(Label9, "Label9");
    take(edtOnTimeTXNR, "edtOnTimeTXNR");
    take(cbDsbj2, "cbDsbj2");
    take(Label7, "Label7");
    take(edt_OnTime2, "edt_OnTime2");
    take(Label10, "Label10");
    take(edtOnTimeTXNR2, "edtOnTimeTXNR2");
    take(cbDsbj3, "cbDsbj3");
    take(Label8, "Label8");
    take(edt_OnTime3, "edt_OnTime3");
    take(Label11, "Label11");
    take(edtOnTimeTXNR3, "edtOnTimeTXNR3");
    take(GroupBox1, "GroupBox1");
    take(chk_XHFlash, "chk_XHFlash");
    take(Label4, "Label4");
    take(edt_flashlonger, "edt_flashlonger");
    take(Label5, "Label5");
    take(Label1, "Label1");
    take(edt_XHBX_Flash, "edt_XHBX_Flash");
    take(img_XHBX_Flash, "img_XHBX_Flash");
    take(Label2, "Label2");
    take(edt_XHBX_FlashWord, "edt_XHBX_FlashWord");
    take(RzPanel1, "RzPanel1");
    take(RzBitBtn1, "RzBitBtn1");
    take(RzBitBtn2, "RzBitBtn2");
    take(RzPanel2, "RzPanel2");
    take(RzCheckList1, "RzCheckList1");
    take(RzPanel3, "RzPanel3");
    take(rbOnTime, "rbOnTime");
    take(cxTimeEdit1, "cxTimeEdit1");
    take(rbLoopTime, "rbLoopTime");
    take(RzNumericEdit1, "RzNumericEdit1");
    take(RzRadioButton4, "RzRadioButton4");
    take(RzEdit1, "RzEdit1");
    take(RzRadioButton3, "RzRadioButton3");
    take(RzButtonEdit1, "RzButtonEdit1");
    take(RzCheckBox1, "RzCheckBox1");
    take(RzCheckBox2, "RzCheckBox2");
    take(RzCheckBox3, "RzCheckBox3");
    take(RzCheckBox4, "RzCheckBox4");
    take(RzCheckBox5, "RzCheckBox5");
    take(RzCheckBox6, "RzCheckBox6");
    take(RzCheckBox7, "RzCheckBox7");
    take(chk_KJQD, "chk_KJQD");
    take(lbl_4, "lbl_4");
    take(edt_BJTP, "edt_BJTP");
}

void TSetFrmQt::BindHandlers() {
    img1->OnMouseDown = [this](QObject*, Qt::MouseButton button, int x, int y) {
        Form.img1MouseDown(x, y, ToMouseButton(button), {0, 0, img1->width(), img1->height()});
    };
    img1->OnMouseMove = [this](QObject*, int x, int y) { Form.img1MouseMove(x, y); };
    img1->OnMouseUp = [this](QObject*, Qt::MouseButton, int, int) { Form.img1MouseUp(); };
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
    img_leftbtn_XHBX->OnClick = lbl_11->OnClick = xhbx;
    img_leftbtn_DSBX->OnClick = lbl_12->OnClick = dsbx;
    img_leftbtn_XTSZ->OnClick = lbl_1->OnClick = xtsz;

    edt_flashlonger->OnChange = [this](QObject*) { Form.edt_flashlongerChange(); };
    edt_flashlonger->OnKeyPress = [this](QObject*, char& key) { Form.edt_XHBX_XHZQ1KeyPress(key); };
    img_XHBX_Flash->OnClick = [this](QObject*) { Form.img_XHBX_FlashClick(); };
    edt_BJTP->OnButtonClick = [this](QObject*) { Form.edt_BJTPButtonClick(); };
}
