#pragma once
// The settings dialog's controls by name: the ids the dialog's behaviour and the settings table use to
// reach a control, whatever toolkit draws it.
#include <cstddef>
#include <cstdint>
#include <iterator>

// The dialog's controls that the behaviour reads, writes, shows or colours, as X(name) in the order of
// their ids. The ids (TSetControl) and their names (the names of their layout rows and widgets) both
// come from this one list.
#define CHIMEWICK_SET_CONTROLS(X)                                         \
    /* Page tsxhbx (reminders). */                                        \
    X(chk_startxhbx) /* check box "循环提醒" */                       \
    X(edt_XHBX_XHZQ) /* period box, minutes */                            \
    X(edt_XHBX_TXNR) /* cyclic reminder's text */                         \
    X(cbDsbj)        /* check box "定时提醒" (first fixed time) */    \
    X(edt_OnTime)    /* time editor, text "HH:MM" */                      \
    X(edtOnTimeTXNR) /* text of the first fixed time */                   \
    X(cbDsbj2)       /* second fixed time */                              \
    X(edt_OnTime2)                                                        \
    X(edtOnTimeTXNR2)                                                     \
    X(cbDsbj3) /* third fixed time */                                     \
    X(edt_OnTime3)                                                        \
    X(edtOnTimeTXNR3)                                                     \
    /* The hidden group box "动画播放" on page tsxhbx. */             \
    X(chk_XHFlash)                                                        \
    X(edt_XHBX_Flash)                                                     \
    X(edt_XHBX_FlashWord)                                                 \
    X(edt_flashlonger)                                                    \
    /* Page tsxtsz (system). */                                           \
    X(chk_KJQD) /* check box "开机启动" */                            \
    X(edt_BJTP) /* background picture's path */                           \
    /* Navigation column: the entry panels and their highlight images. */ \
    X(pnl_leftbtn_xhbx)                                                   \
    X(img_leftbtn_XHBX)                                                   \
    X(pnl_leftbtn_dsbx) /* hidden for good: the reminder-list entry */    \
    X(img_leftbtn_DSBX)                                                   \
    X(pnl_leftbtn_xtsz)                                                   \
    X(img_leftbtn_XTSZ)

enum class TSetControl : uint8_t {
#define CHIMEWICK_SET_CONTROL_ID(name) name,
    CHIMEWICK_SET_CONTROLS(CHIMEWICK_SET_CONTROL_ID)
#undef CHIMEWICK_SET_CONTROL_ID
};

namespace SetControlNames {
#define CHIMEWICK_SET_CONTROL_NAME(name) #name,
inline constexpr const char* All[] = {CHIMEWICK_SET_CONTROLS(CHIMEWICK_SET_CONTROL_NAME)};
#undef CHIMEWICK_SET_CONTROL_NAME
}  // namespace SetControlNames

// How many controls there are: their ids run from 0 to SetControlCount - 1.
inline constexpr int SetControlCount = static_cast<int>(std::size(SetControlNames::All));

// A control's name in the layout ("chk_startxhbx"), the name a frontend gives its widget.
constexpr const char* SetControlName(TSetControl control) {
    const auto i = static_cast<size_t>(control);
    return i < std::size(SetControlNames::All) ? SetControlNames::All[i] : "";
}
