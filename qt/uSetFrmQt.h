#pragma once
// The settings dialog in Qt: the widgets of the borderless dialog with its title strip, navigation
// column and pages, telling the behaviour (TSetFrm) about every click, move and key and doing what it
// asks (ISetView).
#include <QDialog>

#include "app/uSetFrm.h"
#include "app/uSetFrmLayout.h"
#include "app/uSetView.h"
#include "platform/Types.h"

class QFileDialog;
class QTimeEdit;
class TImage;
class TLabel;

namespace setdlg {
using ::TImage;
using ::TLabel;
class TPanel;
class TEdit;
class TRzEdit;
class TRzButtonEdit;
class TRzNumericEdit;
class TRzCheckBox;
class TCheckBox;
class TRadioButton;
class TGroupBox;
class TPageControl;
class TTabSheet;
class TRzPanel;
class TRzBitBtn;
class TRzCheckList;
class TImageList;
}  // namespace setdlg

// The dialog's named controls, one per row of the layout table, as X(widget type, name): the fields
// are declared from this list and pointed at the widgets CreateRows makes.
#define CHIMEWICK_SET_FRM_QT_MEMBERS(X)                \
    /* Title strip. */                                 \
    X(setdlg::TPanel, pnl3)                            \
    X(setdlg::TPanel, pnl_TOP)                         \
    X(setdlg::TPanel, pnl_TOP_R2)                      \
    X(setdlg::TImage, img3)                            \
    X(setdlg::TPanel, pnl_TOP_CLIENT)                  \
    X(setdlg::TImage, img1)                            \
    X(setdlg::TLabel, lbl_3)                           \
    /* Navigation column. */                           \
    X(setdlg::TPanel, pnl1)                            \
    X(setdlg::TPanel, pnl_leftbtn_xhbx)                \
    X(setdlg::TImage, img_leftbtn_XHBX)                \
    X(setdlg::TLabel, lbl_11)                          \
    X(setdlg::TPanel, pnl_leftbtn_dsbx)                \
    X(setdlg::TImage, img_leftbtn_DSBX)                \
    X(setdlg::TLabel, lbl_12)                          \
    X(setdlg::TPanel, pnl_leftbtn_xtsz)                \
    X(setdlg::TImage, img_leftbtn_XTSZ)                \
    X(setdlg::TLabel, lbl_1)                           \
    /* Page area. */                                   \
    X(setdlg::TPanel, pnl2)                            \
    X(setdlg::TPanel, Panel1)                          \
    X(setdlg::TPanel, pnl4)                            \
    X(setdlg::TPanel, pnl_bottom)                      \
    X(setdlg::TPageControl, pgc1)                      \
    X(setdlg::TTabSheet, tsxhbx)                       \
    X(setdlg::TTabSheet, tsdsbx)                       \
    X(setdlg::TTabSheet, tsxtsz)                       \
    /* Reminder page. */                               \
    X(setdlg::TGroupBox, GroupBox2)                    \
    X(setdlg::TRzCheckBox, chk_startxhbx)              \
    X(setdlg::TLabel, lbl_xhbxzq)                      \
    X(setdlg::TRzNumericEdit, edt_XHBX_XHZQ)           \
    X(setdlg::TLabel, lbl_2)                           \
    X(setdlg::TLabel, lbl_13)                          \
    X(setdlg::TRzEdit, edt_XHBX_TXNR)                  \
    X(setdlg::TRzCheckBox, cbDsbj)                     \
    X(setdlg::TLabel, Label6)                          \
    X(QTimeEdit, edt_OnTime)                           \
    X(setdlg::TLabel, Label9)                          \
    X(setdlg::TRzEdit, edtOnTimeTXNR)                  \
    X(setdlg::TRzCheckBox, cbDsbj2)                    \
    X(setdlg::TLabel, Label7)                          \
    X(QTimeEdit, edt_OnTime2)                          \
    X(setdlg::TLabel, Label10)                         \
    X(setdlg::TRzEdit, edtOnTimeTXNR2)                 \
    X(setdlg::TRzCheckBox, cbDsbj3)                    \
    X(setdlg::TLabel, Label8)                          \
    X(QTimeEdit, edt_OnTime3)                          \
    X(setdlg::TLabel, Label11)                         \
    X(setdlg::TRzEdit, edtOnTimeTXNR3)                 \
    /* Hidden animation group. */                      \
    X(setdlg::TGroupBox, GroupBox1)                    \
    X(setdlg::TCheckBox, chk_XHFlash)                  \
    X(setdlg::TLabel, Label4)                          \
    X(setdlg::TEdit, edt_flashlonger)                  \
    X(setdlg::TLabel, Label5)                          \
    X(setdlg::TLabel, Label1)                          \
    X(setdlg::TEdit, edt_XHBX_Flash)                   \
    X(setdlg::TImage, img_XHBX_Flash)                  \
    X(setdlg::TLabel, Label2)                          \
    X(setdlg::TEdit, edt_XHBX_FlashWord)               \
    /* Reminder-list page (laid out, no behaviour). */ \
    X(setdlg::TRzPanel, RzPanel1)                      \
    X(setdlg::TRzBitBtn, RzBitBtn1)                    \
    X(setdlg::TRzBitBtn, RzBitBtn2)                    \
    X(setdlg::TRzPanel, RzPanel2)                      \
    X(setdlg::TRzCheckList, RzCheckList1)              \
    X(setdlg::TRzPanel, RzPanel3)                      \
    X(setdlg::TRadioButton, rbOnTime)                  \
    X(QTimeEdit, cxTimeEdit1)                          \
    X(setdlg::TRadioButton, rbLoopTime)                \
    X(setdlg::TRzNumericEdit, RzNumericEdit1)          \
    X(setdlg::TRadioButton, RzRadioButton4)            \
    X(setdlg::TRzEdit, RzEdit1)                        \
    X(setdlg::TRadioButton, RzRadioButton3)            \
    X(setdlg::TRzButtonEdit, RzButtonEdit1)            \
    X(setdlg::TRzCheckBox, RzCheckBox1)                \
    X(setdlg::TRzCheckBox, RzCheckBox2)                \
    X(setdlg::TRzCheckBox, RzCheckBox3)                \
    X(setdlg::TRzCheckBox, RzCheckBox4)                \
    X(setdlg::TRzCheckBox, RzCheckBox5)                \
    X(setdlg::TRzCheckBox, RzCheckBox6)                \
    X(setdlg::TRzCheckBox, RzCheckBox7)                \
    /* System page. */                                 \
    X(setdlg::TRzCheckBox, chk_KJQD)                   \
    X(setdlg::TLabel, lbl_4)                           \
    X(setdlg::TRzButtonEdit, edt_BJTP)

class TSetFrmQt : public QDialog, public ISetView {
    Q_OBJECT

public:
    // Builds the hidden dialog with all its pages; its events go to form. With an owner (the main
    // window) the dialog belongs to it: the window manager keeps it with its owner and gives it no
    // taskbar entry of its own.
    explicit TSetFrmQt(TSetFrm& form, QWidget* owner = nullptr);
    ~TSetFrmQt() override;

    // IWindowView
    TRect ScreenRect() const override;
    TRect WindowRect() const override;
    void PlaceWindow(const TRect& rect) override;
    TPoint ClientToScreen(TPoint client) const override;
    // ISetView
    AnsiString Text(TSetControl control) const override;
    void SetText(TSetControl control, const AnsiString& text) override;
    bool Checked(TSetControl control) const override;
    void SetChecked(TSetControl control, bool checked) override;
    void SetVisible(TSetControl control, bool visible) override;
    void SetColor(TSetControl control, TColor color) override;
    void ShowPage(TSetPage page) override;
    bool ChooseFile(const TFileChoice& choice, AnsiString& path) override;
    void ShowModal() override;
    void CloseModal() override;
    // The dialog has no cancel: Escape (and a close request) leaves it open with the user's input.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

public:
    TSetFrm& Form;

    // The named controls of the layout table's rows, typed for the widgets their rows make.
#define CHIMEWICK_MEMBER(type, name) type* name = nullptr;
    CHIMEWICK_SET_FRM_QT_MEMBERS(CHIMEWICK_MEMBER)
#undef CHIMEWICK_MEMBER
    // Components without a window.
    QFileDialog* OpenPic = nullptr;
    QFileDialog* od_xhbx = nullptr;
    setdlg::TImageList* ImageList = nullptr;

private:
    // Names a component (the layout's own name).
    template <typename T>
    T* Own(T* component, const char* name) {
        component->setObjectName(QString::fromLatin1(name));
        return component;
    }
    QWidget* Control(TSetControl control) const;
    void CreateComponents();
    // Builds one widget per row of the dialog's layout table, in the table's order, each at the
    // place the table gives it, and names the fields after them.
    void CreateRows();
    QWidget* CreateRow(const SetFrmLayout::TControl& row, QWidget* parent);
    void BindHandlers();
};
