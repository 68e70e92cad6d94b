#pragma once
// Fixtures the settings dialog's tests share, whatever draws the dialog (the core's recording view,
// Qt, Win32): a sample configuration, and a settings file of the settings table in a program folder of
// its own, loaded as the program loads it, to fill a dialog from and compare its save with.
#include <memory>
#include <string>

#include "app/uSetFrm.h"
#include "app/uSetView.h"
#include "platform/Gbk.h"
#include "platform/Locale.h"
#include "settings/uControlObj.h"
#include "settings/uSysUtils.h"
#include "support/SettingsTableFiles.h"
#include "support/TempProgramDir.h"

namespace setfrmfixtures {

// A configuration with both fixed times after the first and the animation switched on, and texts of
// its own in every field (GBK).
inline TXHBX Sample() {
    TXHBX s;
    s.startXHBJ = true;
    s.xhzq = 45;
    s.startDSBJ = false;
    s.OnTime = SysUtils::EncodeTime(12, 0, 0, 0);
    s.OnTimeTxnr = plat::Utf8ToGbk("该准备吃午饭了！");
    s.startDSBJ2 = true;
    s.OnTime2 = SysUtils::EncodeTime(17, 5, 0, 0);
    s.OnTimeTxnr2 = plat::Utf8ToGbk("下班");
    s.startDSBJ3 = false;
    s.OnTime3 = SysUtils::EncodeTime(21, 0, 0, 0);
    s.OnTimeTxnr3 = plat::Utf8ToGbk("副本");
    s.txnr = plat::Utf8ToGbk("看一眼蓝天吧！");
    s.startXHBJFlash = true;
    s.XHBXFlashSetByUser = "/movies/a.swf";
    s.XHBXFlashWord = plat::Utf8ToGbk("到点");
    s.flashLonger = 30;
    return s;
}

// One of the settings files of settingsfiles::File in a fresh program folder (the only one while it
// lives: the folder a test made before must be gone), read into a configuration as at start, in a
// 24-hour locale with ':' between the fields. Open fills a dialog from it as the settings command does;
// closing that dialog untouched must write File back byte for byte.
class TRoundTrip {
public:
    explicit TRoundTrip(int variant) : File(settingsfiles::File(variant)) {
        Dir.WriteIni(File);
        plat::SetFormatSettings(plat::FormatSettings{});
        Config->LoadSettings();
    }

    void Open(TSetFrm& form, ISetView& view) const {
        form.FormCreate(view);
        form.LoadData(Config->XHBX, nullptr, Config->BJTP);
        form.LoadAutoRun();
    }

    const std::string File;
    const TempProgramDir Dir;
    const std::unique_ptr<TControl> Config = TControl::CreateUnloaded(nullptr);
};

}  // namespace setfrmfixtures
