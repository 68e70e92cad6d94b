/*
 * Carries out the core's requests in a Win32 main window and forwards the window's events to
 * TMainFrm. The constructor creates the window and hands its handle to the caller's callback. It
 * then builds the tray icon, the layout elements, the message handlers and the banner host; these
 * steps need the handle, and the banner needs a panel built just before it. Mouse positions, sizes
 * and monitor rectangles pass between screen pixels and 96-dpi design pixels through WinApp::Scale
 * and Unscale. A show request from a later start is held in showRequested_ until StartupFinished
 * sets started_. WM_DESTROY stops the timers, removes the tray icon, runs FormDestroy and ends the
 * message loop.
 */
#include "win32/uMainFrmWin.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/uMainForm.h"
#include "app/uMainFormLook.h"
#include "app/uMainFrmLayout.h"
#include "app/uProgramTitle.h"
#include "platform/windows/ShowRequest.h"
#include "settings/uStrings.h"
#include "win32/uBannerHost.h"
#include "win32/uDibFile.h"
#include "win32/uE2EDump.h"
#include "win32/uMainLayoutWin.h"
#include "win32/uResourceIds.h"
#include "win32/uSetViewHost.h"
#include "win32/uWinApp.h"
#include "win32/uWinEvents.h"
#include "win32/uWinText.h"

namespace {
// Timer ids handed to SetTimer. WM_TIMER's wParam carries them back to the handler in Wire, so the
// two must differ, since both timers belong to one window.
constexpr UINT_PTR kTimerCheckWarn = 1;
constexpr UINT_PTR kTimerHide = 2;

// Maps the core's timer to its id; any value other than CheckWarn gets the hide timer's id.
UINT_PTR TimerId(TMainTimer timer) {
    return timer == TMainTimer::CheckWarn ? kTimerCheckWarn : kTimerHide;
}
}  // namespace

TMainFrmWin::TMainFrmWin(TMainFrm& form, const std::function<void(HWND)>& handleMade) : form_(form) {
    // The icon is loaded with LR_SHARED, so the system owns it and the destructor does not destroy
    // it.
    icon_ = static_cast<HICON>(::LoadImageA(WinApp::Instance(), MAKEINTRESOURCEA(IDI_MAINICON), IMAGE_ICON, 0,
                                            0, LR_DEFAULTSIZE | LR_SHARED));
    // A tool window has no taskbar button; WS_POPUP: no border and no caption.
    Create(ClassName, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WS_POPUP | WS_CLIPCHILDREN, ProgramTitle,
           TMainFrm::DesignWidth, TMainFrm::DesignHeight, icon_);
    // The handle is published before the tray icon and the controls exist, so that a later start
    // can find the window as early as possible. An empty callback is skipped.
    if (handleMade) handleMade(Handle());
    // The tray icon is bound to this window's handle, so its callback messages reach the handler
    // registered in Wire.
    tray_ = std::make_unique<TTrayIcon>(Handle(), icon_);
    CreateControls();
    Wire();
    // This needs Panel2, which CreateControls binds, so it must come after it. The banner is
    // placed at the WebBrowser row's bounds within that panel's device rectangle.
    banner_ = CreateBannerHost(Handle(), Panel2->DeviceRect(), MainFrmLayout::Find("WebBrowser")->Bounds);
}

TMainFrmWin::~TMainFrmWin() {
    // The banner is released before the layout elements it was placed over.
    banner_.reset();
    while (!LayoutElements.empty()) LayoutElements.pop_back();  // children before their parents
    // The icon is removed only if it is still present, because WM_DESTROY may already have removed
    // it.
    if (tray_ && tray_->Present()) tray_->Remove();
    // The menu is never attached to the window, so it is not destroyed along with it and must be
    // destroyed here.
    if (pm_set) ::DestroyMenu(pm_set);
}

UINT TMainFrmWin::ShowRequestMessage() {
    return plat::win::ShowRequestMessage();
}

// Sets the flag that the show-request handler checks from now on.
void TMainFrmWin::StartupFinished() {
    started_ = true;
    // A request that arrived during start-up is replayed by posting the same message again. Its
    // handler now sees started_ set and acts on it.
    if (showRequested_) ::PostMessageA(Handle(), ShowRequestMessage(), 0, 0);
}

void TMainFrmWin::CreateControls() {
    // One element per row of the layout; the members point at them by name.
    LayoutElements = BuildMainLayout(Root());
    // Each named member is pointed at the element with that row's name. MainLayoutIndex gives the
    // row's index, which is also the element's index, because BuildMainLayout keeps the table's
    // order.
    MainFrmLayout::BindMembers(
        *this, [this](const char* name) { return LayoutElements[MainLayoutIndex(name)].get(); });
    // Lays the elements out at the design size; later sizes arrive through Resized.
    LayoutControls(TMainFrm::DesignWidth, TMainFrm::DesignHeight);

    // The strip's mouse events in 96-dpi client coordinates (img1 starts at the client's origin).
    img1->OnMouseDown = [this](TMouseButton button, int x, int y) {
        // Screen pixels are turned into 96-dpi ones before the core sees them, and the strip's own
        // size, starting at 0,0, is passed along as the drag rectangle.
        form_.img1MouseDown(WinApp::Unscale(x), WinApp::Unscale(y), button,
                            {0, 0, img1->Width(), img1->Height()});
    };
    // Moves are also unscaled, so the core compares them with the press position in the same
    // units.
    img1->OnMouseMove = [this](int x, int y) { form_.img1MouseMove(WinApp::Unscale(x), WinApp::Unscale(y)); };
    img1->OnMouseUp = [this](TMouseButton, int, int) { form_.img1MouseUp(); };
    img_set->OnClick = [this] { form_.img_setClick(); };
    img2->OnClick = [this] { form_.img2Click(); };
    img3->OnClick = [this] { form_.img3Click(); };

    // There are two commands, with ids mni_Set and mni_Exit and a separator between them. The
    // WM_COMMAND handler compares the low word of wParam with those ids.
    pm_set = ::CreatePopupMenu();
    ::AppendMenuW(pm_set, MF_STRING, mni_Set,
                  WinText::WideFromUtf8(MainFrmLayout::SetCommandCaption).c_str());
    ::AppendMenuW(pm_set, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(pm_set, MF_STRING, mni_Exit,
                  WinText::WideFromUtf8(MainFrmLayout::ExitCommandCaption).c_str());
}

void TMainFrmWin::Wire() {
    // The two ids are tested separately; a WM_TIMER with any other id does nothing.
    On(WM_TIMER, [this](WPARAM id, LPARAM) -> LRESULT {
        if (id == kTimerCheckWarn) form_.TimerCheckWarnTimer();
        if (id == kTimerHide) form_.TimerHideTimer();
        return 0;
    });
    // The tray icon posts this message with the mouse event in lParam, and WinEvents::TrayMouse
    // turns it into the core's event.
    On(TTrayIcon::CallbackMessage, [this](WPARAM, LPARAM mouse) -> LRESULT {
        form_.TrayIconMessage(WinEvents::TrayMouse(mouse));
        return 0;
    });
    On(WM_SYSCOMMAND, [this](WPARAM command, LPARAM lParam) -> LRESULT {
        // The core sees the command first. Only when WMSysCommand returns false does the default
        // processing run; either way the handler returns 0.
        if (!form_.WMSysCommand(WinEvents::SysCommand(command)))
            ::DefWindowProcA(Handle(), WM_SYSCOMMAND, command, lParam);
        return 0;
    });
    // The system broadcasts this message when the taskbar is created again, for instance after
    // Explorer restarts. The tray icon is told, so that it can be shown again.
    On(TTrayIcon::TaskbarCreatedMessage(), [this](WPARAM, LPARAM) -> LRESULT {
        tray_->ShellRestarted();
        return 0;
    });
    On(ShowRequestMessage(), [this](WPARAM, LPARAM) -> LRESULT {
        // Before StartupFinished the request is only noted, because start-up's dialogs may still
        // be open. Afterwards it acts like a click on the tray icon.
        if (started_) {
            form_.TrayIconClick();
        } else {
            showRequested_ = true;
        }
        return 0;
    });
    // Menu commands carry their id in the low word of wParam.
    On(WM_COMMAND, [this](WPARAM command, LPARAM) -> LRESULT {
        if (LOWORD(command) == mni_Set) form_.mni_SetClick();
        if (LOWORD(command) == mni_Exit) form_.mni_ExitClick();
        return 0;
    });
    // Closing destroys the window at once, which leads to the WM_DESTROY handler below.
    // CloseWindow reaches it by posting WM_CLOSE.
    On(WM_CLOSE, [this](WPARAM, LPARAM) -> LRESULT {
        ::DestroyWindow(Handle());
        return 0;
    });
    // The timers are killed first so that neither fires on a window being torn down.
    // PostQuitMessage then ends the message loop that WinApp::Run waits in.
    On(WM_DESTROY, [this](WPARAM, LPARAM) -> LRESULT {
        ::KillTimer(Handle(), kTimerCheckWarn);
        ::KillTimer(Handle(), kTimerHide);
        // Not left behind in the notification area until the pointer passes over it.
        if (tray_->Present()) tray_->Remove();
        form_.FormDestroy();
        ::PostQuitMessage(0);
        return 0;
    });
}

// The client size arrives in screen pixels, but the layout works in 96-dpi ones.
void TMainFrmWin::Resized(int width, int height) {
    LayoutControls(WinApp::Unscale(width), WinApp::Unscale(height));
}

// Places the elements for the current size.
void TMainFrmWin::LayoutControls(int w, int h) {
    // The root element takes the whole client area before the rows are placed within it.
    Root().SetBounds(0, 0, w, h);
    PlaceMainLayout(LayoutElements, w, h);
}

// The 96-dpi point is scaled to find the nearest monitor. That monitor's full rectangle, not its
// work area, is returned as left, top, width and height, unscaled back to 96-dpi pixels.
TRect TMainFrmWin::MonitorRect(TPoint point) const {
    const POINT p{WinApp::Scale(point.X), WinApp::Scale(point.Y)};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // If the monitor cannot be queried, the whole screen's rectangle is returned instead.
    if (!::GetMonitorInfoA(::MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &info)) return ScreenRect();
    // The width is right minus left: a monitor from 1920 to 3840 is 1920 pixels wide before
    // unscaling.
    const RECT& r = info.rcMonitor;
    return {WinApp::Unscale(r.left), WinApp::Unscale(r.top), WinApp::Unscale(r.right - r.left),
            WinApp::Unscale(r.bottom - r.top)};
}

// Each text goes to its label and to the end-to-end dump under that label's name. A value outside
// these four cases changes nothing.
void TMainFrmWin::SetCaption(TMainText text, const AnsiString& caption) {
    switch (text) {
        case TMainText::ReminderText:
            lbl_1->SetCaption(caption);
            E2EDump::Set("lbl_1", caption);
            break;
        case TMainText::Clock:
            lbl_2->SetCaption(caption);
            E2EDump::Set("lbl_2", caption);
            break;
        case TMainText::DateLine:
            lbl_3->SetCaption(caption);
            E2EDump::Set("lbl_3", caption);
            break;
        case TMainText::AnnouncedAt:
            lbl_BBSJ->SetCaption(caption);
            E2EDump::Set("lbl_BBSJ", caption);
            break;
    }
}

void TMainFrmWin::SetWindowColor(TColor color) {
    SetColor(color);  // a stored colour is a COLORREF
}

// When the bitmap cannot be loaded, the method returns false and img_BJTP keeps its current
// picture.
bool TMainFrmWin::ShowBackground(const std::string& bitmap) {
    HBITMAP picture = DibFile::Create(bitmap);
    if (!picture) return false;
    img_BJTP->SetPicture(picture);
    img_BJTP->SendToBack();  // beneath the labels
    return true;
}

// Hidden and Minimized never activate the window. Shown raises it to the top-most layer without
// taking the activation, and ShownActive also brings it to the foreground.
void TMainFrmWin::ShowWindow(TWindowState state) {
    switch (state) {
        case TWindowState::Hidden:
            ::ShowWindow(Handle(), SW_HIDE);
            break;
        case TWindowState::Minimized:
            ::ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
            break;
        case TWindowState::Shown:
            // In front of other windows and staying on top, without taking the activation (and with it
            // the keyboard) from the window the user works in.
            ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
            ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            // Each time the window is shown, its handle is written to the end-to-end dump as a
            // decimal number.
            E2EDump::Set("hwnd", std::to_string(reinterpret_cast<std::uintptr_t>(Handle())));
            break;
        case TWindowState::ShownActive:
            ::ShowWindow(Handle(), SW_SHOW);
            ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
            ::SetForegroundWindow(Handle());
            E2EDump::Set("hwnd", std::to_string(reinterpret_cast<std::uintptr_t>(Handle())));
            break;
    }
}

// Repaints at once and then handles the pending messages, so that changes made so far appear
// before the caller goes on.
void TMainFrmWin::PumpMessages() {
    RepaintNow();
    WinApp::ProcessMessages();
}

// The close is posted, not sent, so it happens in the message loop after the caller has returned.
void TMainFrmWin::CloseWindow() {
    ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
}

bool TMainFrmWin::HasTray() const {
    // Windows always has a notification area (Explorer's, or the one a shell replacement offers; an
    // icon added before a shell runs is added again on its TaskbarCreated message).
    return true;
}

// true adds the icon to the notification area and false removes it.
void TMainFrmWin::ShowTrayIcon(bool shown) {
    if (shown) {
        tray_->Add();
    } else {
        tray_->Remove();
    }
}

// Intervals below USER_TIMER_MINIMUM are raised to it, so 0 or a negative ms still gives a running
// timer. Calling this again for the same timer replaces its interval, because SetTimer reuses an
// existing window-and-id pair.
void TMainFrmWin::StartTimer(TMainTimer timer, int32_t ms) {
    ::SetTimer(Handle(), TimerId(timer), static_cast<UINT>(std::max<int32_t>(ms, USER_TIMER_MINIMUM)),
               nullptr);
}

void TMainFrmWin::StopTimer(TMainTimer timer) {
    ::KillTimer(Handle(), TimerId(timer));
}

// This window object keeps ownership; the pointer is valid for as long as the object lives.
IBannerBrowser* TMainFrmWin::BannerBrowser() {
    return banner_.get();
}

// The dialog is given this window as its owner, which keeps it above the main window and out of
// the taskbar.
std::unique_ptr<ISetView> TMainFrmWin::CreateSetView(TSetFrm& dialog) {
    return CreateSetDialogView(dialog, Handle());
}
