#pragma once
// The main window of the Windows program: the view of the core's main-window behaviour (TMainFrm,
// app/uMainForm.h) drawn with plain Win32. A borderless pop-up (WS_POPUP), always on top and without a
// taskbar button (a tool window), laid out at its 96-dpi design size scaled by the system DPI. It
// decides nothing: it shows what the behaviour tells it and forwards every event to it.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/uMainFrmLayout.h"
#include "app/uMainView.h"
#include "win32/uTrayIcon.h"
#include "win32/uWinControls.h"
#include "win32/uWinForm.h"

class TMainFrm;

class TMainFrmWin : public TWinFormView<IMainView> {
public:
    static constexpr const char* ClassName = "TMainFrm";

    // Builds the hidden window for form. handleMade is told the window's handle as soon as it exists
    // (a later start of the program can then reach the window, even while start-up's dialogs are open).
    TMainFrmWin(TMainFrm& form, const std::function<void(HWND)>& handleMade = {});
    ~TMainFrmWin() override;

    // Start-up has finished: a request to come up that arrived meanwhile is answered now.
    void StartupFinished();
    // The registered message a later start posts to bring the window up.
    static UINT ShowRequestMessage();

    // IMainView (96-dpi pixels, converted here to and from the screen's)
    TRect MonitorRect(TPoint point) const override;
    void SetCaption(TMainText text, const AnsiString& caption) override;
    void SetWindowColor(TColor color) override;
    bool ShowBackground(const std::string& bitmap) override;
    void ShowWindow(TWindowState state) override;
    void PumpMessages() override;
    void CloseWindow() override;
    bool HasTray() const override;
    void ShowTrayIcon(bool shown) override;
    void StartTimer(TMainTimer timer, int32_t ms) override;
    void StopTimer(TMainTimer timer) override;
    IBannerBrowser* BannerBrowser() override;
    std::unique_ptr<ISetView> CreateSetView(TSetFrm& dialog) override;

    // The named elements of the layout, typed for their rows' kinds (WebBrowser keeps the place of the
    // banner's own window).
#define CHIMEWICK_MEMBER(kind, name) \
    MainFrmLayout::TMemberOf<MainFrmLayout::TKind::kind, TPanel, TImage, TLabel, TElement>* name = nullptr;
    CHIMEWICK_MAIN_FRM_MEMBERS(CHIMEWICK_MEMBER)
#undef CHIMEWICK_MEMBER
    // Every element of the window's layout (app/uMainFrmLayout.h), in the order of its rows; owns them.
    std::vector<std::unique_ptr<TElement>> LayoutElements;
    // The pop-up menu with its two commands; nothing opens it.
    HMENU pm_set = nullptr;
    static constexpr UINT mni_Set = 1;
    static constexpr UINT mni_Exit = 2;

protected:
    void Resized(int width, int height) override;

private:
    void CreateControls();
    void Wire();
    void LayoutControls(int designWidth, int designHeight);

    TMainFrm& form_;
    HICON icon_ = nullptr;
    std::unique_ptr<TTrayIcon> tray_;
    std::unique_ptr<IBannerBrowser> banner_;
    bool started_ = false;        // start-up has finished
    bool showRequested_ = false;  // a later start asked for the window before that
};
