#pragma once
// The settings dialog of the Windows program: a borderless, always-on-top window laid out at 703 x 341
// design pixels (scaled by the system's DPI) with the title strip, the green navigation column and the
// three pages. It draws and forwards; every decision is the dialog's behaviour (TSetFrm, app/uSetFrm.h).
//
// It is built from the dialog's layout table (app/uSetFrmLayout.h), one piece per row where the table
// places it: panels, labels, group boxes and pictures are elements of the form (uWinControls.h); edits,
// check boxes, radio buttons, time editors, buttons and the check list are child windows of the form,
// so their notifications reach WndProc, shown with their page only.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/uSetFrmLayout.h"
#include "app/uSetView.h"
#include "win32/uWinControls.h"
#include "win32/uWinForm.h"

class TSetFrm;

class TSetFrmWin : public TWinFormView<ISetView> {
public:
    static constexpr const char* ClassName = "TSetFrm";

    // A hidden dialog whose events go to dialog; owner (may be null) is disabled while it is modal.
    TSetFrmWin(TSetFrm& dialog, HWND owner);
    ~TSetFrmWin() override;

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

    // The page in front (for tests).
    TSetPage Page() const { return page_; }
    // The child window of a control, null for one drawn as an element (tests drive them).
    HWND Window(TSetControl control) const;
    // The child window or the element of a layout row by its name; null for none (for tests).
    HWND Window(std::string_view name) const;
    const TElement* Element(std::string_view name) const;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    enum class TKind { Edit, Check, Time };
    struct TChild {
        HWND Handle = nullptr;
        TKind Kind = TKind::Edit;
        int Page = -1;        // index of its page, -1 for none
        bool Hidden = false;  // lies in the hidden animation group: never shown
    };

    // One element per drawn row of the layout table (panels, pictures, group boxes, labels).
    void CreateElements();
    // One child window per row of the other kinds, in tab order.
    void CreateChildren();
    // A child window for a row at its place (x and w: the part of its rectangle it takes), in the row's
    // font; shown with the row's page.
    HWND AddChild(const SetFrmLayout::TControl& row, const wchar_t* cls, DWORD style, int x, int w,
                  const char* utf8Text, int id);
    HFONT Font(const SetFrmLayout::TFontLook& look);
    static void SetTime(HWND picker, const AnsiString& text);
    LRESULT ColorChild(HDC dc);
    static LRESULT CALLBACK FlashLongerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    TSetFrm& dialog_;
    HWND owner_;
    bool modal_ = false;
    TSetPage page_ = TSetPage::tsdsbx;  // the stored active page, until the behaviour picks one
    // The child windows' and group boxes' fonts: face, height, weight, character set.
    using TFontKey = std::tuple<std::string, int, bool, bool>;
    std::map<TFontKey, HFONT> fonts_;
    HBRUSH pageBrush_ = nullptr;           // page colour behind check boxes
    std::vector<HBITMAP> buttonPictures_;  // the picture buttons' (a button does not own its picture)
    WNDPROC flashLongerProc_ = nullptr;

    std::vector<std::unique_ptr<TElement>> elements_;  // in creation order, parents first
    std::map<TSetControl, TElement*> drawn_;           // panels and images the behaviour addresses
    std::map<TSetControl, TChild> children_;
    std::vector<HWND> pageWindows_[3];  // child windows shown with each page
    TElement* pages_[3] = {nullptr, nullptr, nullptr};
    std::map<std::string_view, TElement*> built_;  // the elements by their rows' names
    std::map<std::string_view, HWND> windows_;     // the child windows by their rows' names
    HWND edt_BJTP_button_ = nullptr;
};
