// Filling the settings dialog, saving it, its input checks, its pickers and failing saves.
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Errors.h"
#include "platform/Gbk.h"
#include "platform/Locale.h"
#include "platform/Registry.h"
#include "qt/uMainFrmQt.h"
#include "qt/uSetControls.h"
#include "qt/uSetFrmQt.h"
#include "setdialog/SetDialogTestMain.h"
#include "settings/uControlObj.h"
#include "settings/uSysUtils.h"
#include "settings/uToolsObj.h"
#include "support/ScriptedBoxes.h"
#include "support/SetFrmFixtures.h"
#include "support/SettingsTableFiles.h"
#include "support/TempProgramDir.h"

using namespace setdlg;

namespace {

// Converts a UTF-8 literal to GBK bytes, so expected file contents and GBK message texts can be
// written here as readable Chinese.
AnsiString G(const char* utf8) {
    return plat::Utf8ToGbk(utf8);
}

using Keys = std::vector<std::pair<std::string, AnsiString>>;

// A settings file as the dialog writes it into an empty program folder.
std::string IniBytes(const Keys& xhbx, const Keys& xtsz) {
    // Builds the exact bytes with [XHBX] first and [XTSZ] second, one key=value line each, ended
    // by CRLF; an empty xtsz list leaves out the [XTSZ] header entirely, e.g.
    // IniBytes({{"xhzq","45"}}, {}) gives "[XHBX]\r\nxhzq=45\r\n".
    std::string out = "[XHBX]\r\n";
    for (const auto& [k, v] : xhbx) out += k + "=" + v + "\r\n";
    if (xtsz.empty()) return out;
    out += "[XTSZ]\r\n";
    for (const auto& [k, v] : xtsz) out += k + "=" + v + "\r\n";
    return out;
}

using setfrmfixtures::Sample;

// What Sample() is written back as when nothing was changed.
Keys SampleKeys() {
    // Order matters: tests compare the file byte for byte, so this list must follow the order in
    // which the dialog writes its keys. Times carry seconds here ("17:05:00") although the dialog
    // shows only "17:05".
    return {{"startXHBJ", "1"},
            {"xhzq", "45"},
            {"startDSBJ", "0"},
            {"OnTime", "12:00:00"},
            {"OnTimeTxnr", G("该准备吃午饭了！")},
            {"startDSBJ2", "1"},
            {"OnTime2", "17:05:00"},
            {"OnTimeTxnr2", G("下班")},
            {"startDSBJ3", "0"},
            {"OnTime3", "21:00:00"},
            {"OnTimeTxnr3", G("副本")},
            {"txnr", G("看一眼蓝天吧！")},
            {"startXHBJFlash", "1"},
            {"XHBXFlashSetByUser", "/movies/a.swf"},
            {"XHBXFlashWord", G("到点")},
            {"flashLonger", "30"}};
}

// Replaces the value of every pair with this key in place, keeping its position and thus the write
// order; a key not in the list is silently ignored, so a misspelt key leaves the expected bytes
// unchanged.
void Set(Keys& keys, const std::string& key, const AnsiString& value) {
    for (auto& kv : keys)
        if (kv.first == key) kv.second = value;
}

// A configuration object that skips reading the file, so a test can set its fields or reread them.
struct TestControl : TControl {
    // The NoLoad tag selects the constructor that does not read the file; LoadSettings can be
    // called afterwards to reread it.
    TestControl() : TControl(nullptr, NoLoad{}) {}
};

AnsiString AutoRunEntry() {
    // Reads the start-at-login value under the LocalMachine run key; tests compare it with the
    // program's path, or with an empty string when no entry should remain.
    return TTools::RegReadString(plat::RegRoot::LocalMachine, plat::RunKeyPath, AutoRunValueName);
}

}  // namespace

// Each test slot gets a fresh program folder from init and is torn down by cleanup; form holds the
// dialog's logic and frm the Qt window built on it.
class SetFrmDataTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    // frm is constructed from *form, so it must go before form; the declaration order destroys frm
    // first, and Open and cleanup reset it first for the same reason.
    std::unique_ptr<TSetFrm> form;
    std::unique_ptr<TSetFrmQt> frm;

    // A dialog prepared as the settings command prepares it.
    void Open(const TXHBX& settings) {
        // Reset frm before replacing form: assigning form first would destroy the old form while
        // frm still refers to it.
        frm.reset();
        form = std::make_unique<TSetFrm>();
        frm = std::make_unique<TSetFrmQt>(*form);
        form->FormCreate(*frm);
        form->img_leftbtn_XHBXClick();
        form->LoadData(settings, nullptr);
        form->LoadAutoRun();
    }

private slots:
    void initTestCase() {
        // Every expected time text below, such as "17:05" and "07:30:00", depends on these
        // settings being set before any test runs.
        plat::FormatSettings fs;  // a 24-hour locale with ':' between the fields
        plat::SetFormatSettings(fs);
    }
    void init() {
        // ShownErrors is cleared so a test only sees the errors its own steps reported.
        dir = std::make_unique<TempProgramDir>();
        ShownErrors().clear();
    }
    void cleanup() {
        // AppControl is set to a stack object in showSetFormRunsTheDialog, so it is cleared before
        // the next test can reach it; the folder goes last, after everything that might write into
        // it.
        frm.reset();
        form.reset();
        AppControl = nullptr;
        dir.reset();
    }

    // The time box shows the stored "17:05:00" without seconds. The missing Ini folder at the end
    // proves that LoadData and LoadAutoRun write nothing.
    void loadDataFillsTheControls() {
        Open(Sample());
        QVERIFY(frm->chk_startxhbx->isChecked());
        QCOMPARE(frm->edt_XHBX_XHZQ->text(), QStringLiteral("45"));
        QCOMPARE(frm->edt_XHBX_TXNR->text(), QStringLiteral("看一眼蓝天吧！"));
        QVERIFY(!frm->cbDsbj->isChecked());
        QVERIFY(frm->cbDsbj2->isChecked());
        QCOMPARE(frm->edt_OnTime2->text(), QStringLiteral("17:05"));
        QCOMPARE(frm->edtOnTimeTXNR2->text(), QStringLiteral("下班"));
        QCOMPARE(frm->edt_OnTime3->time(), QTime(21, 0));
        QVERIFY(frm->chk_XHFlash->isChecked());
        QCOMPARE(frm->edt_XHBX_Flash->text(), QStringLiteral("/movies/a.swf"));
        QCOMPARE(frm->edt_XHBX_FlashWord->text(), QStringLiteral("到点"));
        QCOMPARE(frm->edt_flashlonger->text(), QStringLiteral("30"));
        QCOMPARE(frm->edt_BJTP->text(), QString());
        QVERIFY(!frm->chk_KJQD->isChecked());
        // Nothing is written before the close picture is clicked.
        QVERIFY(!std::filesystem::exists(dir->IniDir()));
    }

    // Each setting's control is a widget of its conversion's kind, named as the control, and every key
    // goes from the file through its widget back into the file unchanged.
    void everySettingHasItsWidgetAndRoundTrips() {
        dir.reset();  // the round trip's program folder is the only one
        // Each variant brings its own settings file and folder; frm is dropped before form for the
        // same reason as in Open.
        for (int variant = 0; variant < settingsfiles::Variants; ++variant) {
            const setfrmfixtures::TRoundTrip trip(variant);
            frm.reset();
            form = std::make_unique<TSetFrm>();
            frm = std::make_unique<TSetFrmQt>(*form);
            trip.Open(*form, *frm);
            for (const TSetting& row : SettingsTable()) {
                // Rows without a Control have no widget to find. Passing row.Key as the message
                // makes a failure name the setting: flags must be buttons, times QTimeEdit,
                // everything else QLineEdit.
                if (!row.Control) continue;
                const QString name = QString::fromLatin1(SetControlName(*row.Control));
                auto* widget = frm->findChild<QWidget*>(name);
                QVERIFY2(widget, row.Key);
                if (row.Text == TSettingText::Flag)
                    QVERIFY2(qobject_cast<QAbstractButton*>(widget), row.Key);
                else if (row.Text == TSettingText::TimeOfDay)
                    QVERIFY2(qobject_cast<QTimeEdit*>(widget), row.Key);
                else
                    QVERIFY2(qobject_cast<QLineEdit*>(widget), row.Key);
            }
            // No scripted answers: shown must stay empty, i.e. an unchanged file saves without any
            // message box, and the bytes must match the variant's file exactly.
            ScriptedBoxes boxes;
            form->img3Click();
            QCOMPARE(frm->result(), int(QDialog::Accepted));
            QVERIFY(boxes.shown.empty());
            QCOMPARE(QByteArray::fromStdString(trip.Dir.ReadIni()), QByteArray::fromStdString(trip.File));
        }
    }

    void closingWritesEveryKeyInOrder() {
        Open(Sample());
        // These edits exercise trimming: reminder texts and the background path lose outer blanks
        // and tabs, an all-blank text becomes empty, only txnr keeps its blanks; 7:30 is stored as
        // "07:30:00".
        frm->edt_XHBX_TXNR->setText(QStringLiteral("  走走  "));
        frm->edtOnTimeTXNR->setText(QStringLiteral(" 午饭\t"));
        frm->edtOnTimeTXNR3->setText(QStringLiteral("   "));
        frm->edt_OnTime->setTime(QTime(7, 30));
        frm->edt_BJTP->setText(QStringLiteral("  /pics/背景.bmp "));
        frm->chk_KJQD->setChecked(true);
        form->img3Click();

        QCOMPARE(frm->result(), int(QDialog::Accepted));
        Keys xhbx = SampleKeys();
        Set(xhbx, "txnr", G("  走走  "));  // the cyclic text keeps its blanks
        Set(xhbx, "OnTimeTxnr", G("午饭"));
        Set(xhbx, "OnTimeTxnr3", "");
        Set(xhbx, "OnTime", "07:30:00");
        // The [XTSZ] section gains NotFirstStart=1 before BJTP, and ticking chk_KJQD writes the
        // program's own path as the start-at-login entry.
        const std::string expected = IniBytes(xhbx, {{"NotFirstStart", "1"}, {"BJTP", G("/pics/背景.bmp")}});
        QCOMPARE(QByteArray::fromStdString(dir->ReadIni()), QByteArray::fromStdString(expected));
        QCOMPARE(QString::fromStdString(AutoRunEntry()), QString::fromStdString(dir->ExePath()));

        // The configuration reads back what the dialog showed, the times to the same value.
        TestControl control;
        // Reads the file just written, so the comparison covers the whole path from widget to file
        // to configuration; EncodeTime gives the value a time field should hold.
        control.LoadSettings();
        QCOMPARE(control.XHBX.OnTime, SysUtils::EncodeTime(7, 30, 0, 0));
        QCOMPARE(control.XHBX.OnTime2, SysUtils::EncodeTime(17, 5, 0, 0));
        QCOMPARE(control.XHBX.xhzq, 45);
        QCOMPARE(control.XHBX.flashLonger, 30);
        QVERIFY(!control.FirstStart);
    }

    // All keys of one save reach the file in one replacement, so a crash during the save leaves the
    // old settings or the new ones (tests/platform/linux/ProfileCrashTest.cpp kills such saves).
    void oneSaveReplacesTheFileOnce() {
        // The leading comment line and the stale xhzq=10 check that the save keeps foreign lines
        // and replaces our values; rfind with position 0 is a starts-with test.
        dir->WriteIni("; kept\r\n[XHBX]\r\nxhzq=10\r\n");
        Open(Sample());
        // Non-blocking, so the read loop ends once the queued events are drained instead of
        // waiting. IN_CREATE is watched but never counted below.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, dir->IniDir().c_str(), IN_MOVED_TO | IN_CREATE) >= 0);
        form->img3Click();
        // Alike events in a row are merged into one; the temporary files' creations keep the
        // replacements apart.
        int replaced = 0;
        // Each record is an inotify_event header followed by len bytes of name, so p advances by
        // sizeof(inotify_event) + len; the buffer is aligned for the header cast.
        alignas(inotify_event) char buf[8192];
        for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;) {
            for (char* p = buf; p < buf + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // Events without a name (len 0) concern the watched folder itself and cannot be
                // the settings file.
                const bool settings = event->len > 0 && std::string(event->name) == "Tovik.ini";
                if (settings && (event->mask & IN_MOVED_TO)) ++replaced;
                p += sizeof(inotify_event) + event->len;
            }
        }
        close(watch);
        QCOMPARE(replaced, 1);
        QCOMPARE(TTools::ReadIni("XHBX", "xhzq", "missing"), AnsiString("45"));
        QCOMPARE(TTools::ReadIni("XTSZ", "NotFirstStart", "missing"), AnsiString("1"));
        QVERIFY(dir->ReadIni().rfind("; kept\r\n", 0) == 0);
    }

    // loaded goes into the sample's xhzq; clear empties the box before typing; shown is the box's
    // text afterwards; stored is the xhzq the file holds after closing, and empty means one range
    // message and nothing written. E.g. "1a-2,3" keeps only its digits, "123"; nine nines are cut
    // to eight; "007" is stored as "7"; full-width "１２０" stays on screen but is stored as "120".
    void periodBox_data() {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("thousands stay plain") << 1000 << false << ""
                                              << "1000"
                                              << "1000";
        // A stored value the box would not take is shown and, untouched, written back as it was.
        QTest::newRow("hand-edited zero kept") << 0 << false << ""
                                               << "0"
                                               << "0";
        QTest::newRow("negative kept") << -5 << false << ""
                                       << "-5"
                                       << "-5";
        QTest::newRow("too long for seconds kept") << 40000000 << false << ""
                                                   << "40000000"
                                                   << "40000000";
        QTest::newRow("emptied") << 120 << true << ""
                                 << ""
                                 << "1";
        QTest::newRow("letters and signs refused") << 120 << true << "1a-2,3"
                                                   << "123"
                                                   << "123";
        QTest::newRow("full-width digits")
            << 120 << true << QStringLiteral("１２０") << QStringLiteral("１２０") << "120";
        QTest::newRow("no more digits than the range has") << 120 << true << "999999999"
                                                           << "99999999"
                                                           << "";
        QTest::newRow("zero") << 120 << true << "0"
                              << "0"
                              << "";
        QTest::newRow("leading zeros") << 120 << true << "007"
                                       << "007"
                                       << "7";
    }
    void periodBox() {
        QFETCH(int, loaded);
        QFETCH(bool, clear);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        TXHBX s = Sample();
        s.xhzq = loaded;
        Open(s);
        if (clear) frm->edt_XHBX_XHZQ->clear();
        // toLatin1 and toUtf8 agree only when every character is ASCII; such text is typed key by
        // key, anything else goes in as an input-method commit.
        if (typed.toLatin1() == typed.toUtf8()) {
            QTest::keyClicks(frm->edt_XHBX_XHZQ, typed);
        } else {
            // As a Chinese input method in its full-width mode hands them over.
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QApplication::sendEvent(frm->edt_XHBX_XHZQ, &commit);
        }
        QCOMPARE(frm->edt_XHBX_XHZQ->text(), shown);
        // Empty: the range message, and nothing is written.
        ScriptedBoxes boxes({plat::BoxOk});
        form->img3Click();
        QCOMPARE(boxes.shown.size(), size_t(stored.isEmpty() ? 1 : 0));
        QCOMPARE(QString::fromStdString(TTools::ReadIni("XHBX", "xhzq", "")), stored);
    }

    // Keys are given as character codes: 8 is backspace and 22 is the control character the row
    // calls the paste key. An after value of 0 means the handler wiped the character, so the key
    // is dropped.
    void keyFilter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("after");
        QTest::newRow("digit 0") << int('0') << int('0');
        QTest::newRow("digit 9") << int('9') << int('9');
        QTest::newRow("backspace") << 8 << 8;
        QTest::newRow("letter") << int('a') << 0;
        QTest::newRow("minus") << int('-') << 0;
        QTest::newRow("blank") << int(' ') << 0;
        QTest::newRow("paste key") << 22 << 0;
    }
    void keyFilter() {
        QFETCH(int, key);
        QFETCH(int, after);
        Open(Sample());
        // The handler takes the character by reference and changes it in place, which is what the
        // comparison reads back.
        char c = static_cast<char>(key);
        form->edt_XHBX_XHZQ1KeyPress(c);
        QCOMPARE(int(c), after);
    }

    void typingIntoTheAnimationLength() {
        Open(Sample());
        frm->edt_flashlonger->clear();
        // Letters are refused as they are typed, so "1a2b" leaves "12"; backspace still works.
        QTest::keyClicks(frm->edt_flashlonger, QStringLiteral("1a2b"));
        QCOMPARE(frm->edt_flashlonger->text(), QStringLiteral("12"));
        QTest::keyClick(frm->edt_flashlonger, Qt::Key_Backspace);
        QCOMPARE(frm->edt_flashlonger->text(), QStringLiteral("1"));
    }

    // Accepted range 0 to 45, bounds included. An out-of-range value shows one notice and puts
    // "20" in the box; an empty box is not checked and stays empty.
    void rangeCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("after");
        QTest::newRow("above") << "60" << 1 << "20";
        QTest::newRow("upper bound") << "45" << 0 << "45";
        QTest::newRow("lower bound") << "0" << 0 << "0";
        QTest::newRow("below") << "-1" << 1 << "20";
        QTest::newRow("empty counts as 0") << "" << 0 << "";
    }
    void rangeCheck() {
        QFETCH(QString, text);
        QFETCH(int, boxes);
        QFETCH(QString, after);
        Open(Sample());
        ScriptedBoxes shown({plat::BoxOk});
        // setText fires the change handler, so the range check runs here without any click.
        frm->edt_flashlonger->setText(text);
        QCOMPARE(int(shown.shown.size()), boxes);
        if (boxes) {
            QCOMPARE(QString::fromStdString(plat::GbkToUtf8(shown.shown[0].Text)),
                     QStringLiteral("输入范围: 0-45 之间的一个值"));
            QCOMPARE(shown.shown[0].Kind, plat::TBoxKind::Notice);
            QCOMPARE(QString::fromStdString(shown.shown[0].Caption), QStringLiteral("Chimewick"));
        }
        QCOMPARE(frm->edt_flashlonger->text(), after);
        QVERIFY(ShownErrors().empty());
    }

    // A value from the file is checked on loading as well: 60 brings one notice during Open, and
    // the replacement 20 is what SaveXHBX writes.
    void outOfRangeLengthFromTheFileIsReplaced() {
        ScriptedBoxes shown({plat::BoxOk});
        TXHBX s = Sample();
        s.flashLonger = 60;
        Open(s);
        QCOMPARE(int(shown.shown.size()), 1);
        QCOMPARE(frm->edt_flashlonger->text(), QStringLiteral("20"));
        form->SaveXHBX();
        QCOMPARE(TTools::ReadIni("XHBX", "flashLonger", "missing"), AnsiString("20"));
    }

    // An empty length box is written as "0", unlike the period box, whose empty value blocks the
    // save.
    void emptiedLengthIsStoredAsZero() {
        Open(Sample());
        frm->edt_flashlonger->clear();
        form->SaveXHBX();
        QCOMPARE(TTools::ReadIni("XHBX", "flashLonger", "missing"), AnsiString("0"));
    }

    // 99999999999 is beyond the int range. Set through the widget, the failure is recorded once in
    // ShownErrors with that message, no box appears and the text stays; called directly, the same
    // handler throws EConvertError.
    void malformedLengthReachesTheErrorHandler() {
        Open(Sample());
        ScriptedBoxes shown;
        frm->edt_flashlonger->setText(QStringLiteral("99999999999"));
        QCOMPARE(ShownErrors().size(), size_t{1});
        QCOMPARE(QString::fromStdString(ShownErrors()[0]),
                 QStringLiteral("'99999999999' is not a valid integer value"));
        QCOMPARE(frm->edt_flashlonger->text(), QStringLiteral("99999999999"));
        QVERIFY(shown.shown.empty());
        QVERIFY_THROWS_EXCEPTION(EConvertError, form->edt_flashlongerChange());
    }

    void startAtLoginEntry_data() {
        // The match is case-sensitive: an entry differing only in letter case does not tick the
        // box, and closing without ticking removes it.
        QTest::addColumn<QString>("entry");  // "exe", "EXE" (other case), "" (none)
        QTest::addColumn<bool>("ticked");
        QTest::newRow("names this program") << "exe" << true;
        QTest::newRow("other letter case") << "EXE" << false;
        QTest::newRow("no entry") << "" << false;
    }
    void startAtLoginEntry() {
        QFETCH(QString, entry);
        QFETCH(bool, ticked);
        if (entry == QLatin1String("exe"))
            TTools::RegWriteString(plat::RegRoot::LocalMachine, plat::RunKeyPath, AutoRunValueName,
                                   dir->ExePath());
        if (entry == QLatin1String("EXE"))
            TTools::RegWriteString(plat::RegRoot::LocalMachine, plat::RunKeyPath, AutoRunValueName,
                                   QString::fromStdString(dir->ExePath()).toUpper().toStdString());
        Open(Sample());
        QCOMPARE(frm->chk_KJQD->isChecked(), ticked);
        // Closing as it stands keeps a matching entry and removes any other.
        form->img3Click();
        QCOMPARE(AutoRunEntry(), ticked ? dir->ExePath() : AnsiString());
    }

    void aSaveThatFailsKeepsTheDialogOpen_data() {
        QTest::addColumn<bool>("blockIni");  // else the start-at-login folder is blocked
        QTest::addColumn<QString>("message");
        // With a plain file where the Ini folder should be, creating the folder fails with EEXIST,
        // whose system text is the expected message.
        QTest::newRow("no Ini folder") << true << QString::fromLocal8Bit(std::strerror(EEXIST));
        QTest::newRow("no autostart folder") << false << QStringLiteral("Failed to set data for 'Tovik'");
    }
    void aSaveThatFailsKeepsTheDialogOpen() {
        QFETCH(bool, blockIni);
        QFETCH(QString, message);
        // Running as root, permissions do not stop writes: a plain file where the folder belongs does.
        const std::filesystem::path blocker = blockIni ? dir->IniDir() : dir->AutostartDir();
        std::ofstream(blocker) << "not a folder";
        Open(Sample());
        frm->chk_KJQD->setChecked(true);
        frm->edt_XHBX_TXNR->setText(QStringLiteral("别走"));
        frm->edt_BJTP->setText(QStringLiteral("/pics/a.bmp"));
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));

        // Clicked like the user does: the message comes with the question whether to leave without
        // saving; 取消 returns to the dialog.
        ScriptedBoxes boxes({plat::BoxCancel});
        QTest::mouseClick(frm->img3, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(boxes.shown.size(), size_t{1});
        QCOMPARE(QString::fromStdString(plat::GbkToUtf8(boxes.shown[0].Text)),
                 message + "\n\n" + QString::fromUtf8(TSetFrm::SaveFailedQuestion));
        QVERIFY(ShownErrors().empty());
        QVERIFY(frm->isVisible());
        QVERIFY(frm->result() != QDialog::Accepted);
        QCOMPARE(frm->edt_XHBX_TXNR->text(), QStringLiteral("别走"));
        QVERIFY(frm->chk_KJQD->isChecked());
        // With the Ini folder blocked nothing reaches the file. With the autostart folder blocked,
        // the expected bytes show the XHBX keys and NotFirstStart are written before the
        // start-at-login entry fails, and BJTP would come after it.
        if (blockIni) {
            QVERIFY(std::filesystem::is_regular_file(dir->IniDir()));
        } else {
            // Everything before the refused entry stays written; the background is not.
            Keys xhbx = SampleKeys();
            Set(xhbx, "txnr", G("别走"));
            QCOMPARE(QByteArray::fromStdString(dir->ReadIni()),
                     QByteArray::fromStdString(IniBytes(xhbx, {{"NotFirstStart", "1"}})));
        }

        // Once the obstacle is gone the next click saves everything and closes.
        std::filesystem::remove(blocker);
        QTest::mouseClick(frm->img3, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(boxes.shown.size(), size_t{1});
        QVERIFY(!frm->isVisible());
        QCOMPARE(frm->result(), int(QDialog::Accepted));
        QCOMPARE(TTools::ReadIni("XTSZ", "BJTP", "missing"), AnsiString("/pics/a.bmp"));
        QCOMPARE(AutoRunEntry(), dir->ExePath());
    }

    // The single shot fires once the modal dialog's own event loop runs; it checks the dialog and
    // clicks its close picture, which lets ShowSetForm return. checked proves the lambda actually
    // ran.
    void showSetFormRunsTheDialog() {
        TestControl control;
        control.BJTP = G("/pics/旧.bmp");
        AppControl = &control;
        bool checked = false;
        QTimer::singleShot(0, this, [&] {
            auto* SetFrmQt = qobject_cast<TSetFrmQt*>(QApplication::activeModalWidget());
            QVERIFY(SetFrmQt && SetFrmQt->isVisible());
            QVERIFY(SetFrmQt->isModal());
            QCOMPARE(SetFrmQt->pgc1->ActivePage(), SetFrmQt->tsxhbx);
            QCOMPARE(SetFrmQt->pnl_leftbtn_xhbx->Color(), 12377261);
            QCOMPARE(SetFrmQt->edt_XHBX_XHZQ->text(), QStringLiteral("45"));
            // The background comes from AppControl's BJTP, set above, not from the settings passed
            // to ShowSetForm.
            QCOMPARE(SetFrmQt->edt_BJTP->text(), QStringLiteral("/pics/旧.bmp"));
            checked = true;
            QTest::mouseClick(SetFrmQt->img3, Qt::LeftButton, {}, QPoint(5, 5));
        });
        TMainFrm mainForm;
        TMainFrmQt owner(mainForm);
        QVERIFY(ShowSetForm(Sample(), nullptr, owner));
        QVERIFY(checked);
        // A background chosen earlier survives a save that did not touch it.
        QCOMPARE(TTools::ReadIni("XTSZ", "BJTP", "missing"), G("/pics/旧.bmp"));
        QCOMPARE(TTools::ReadIni("XHBX", "xhzq", "missing"), AnsiString("45"));
    }

    void pickers_data() {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("background, confirmed") << true << true;
        QTest::newRow("background, cancelled") << true << false;
        QTest::newRow("animation, confirmed") << false << true;
        QTest::newRow("animation, cancelled") << false << false;
    }
    void pickers() {
        QFETCH(bool, picture);
        QFETCH(bool, confirm);
        // A real one-byte file is created so the picker has an existing file to select.
        const std::filesystem::path file = dir->Root() / (picture ? "bg.png" : "a.swf");
        std::ofstream(file) << "x";
        Open(Sample());
        frm->show();
        QLineEdit* box = picture ? static_cast<QLineEdit*>(frm->edt_BJTP) : frm->edt_XHBX_Flash;
        const QString before = box->text();
        QString title;
        QStringList filters;
        // The picker runs modally inside the click below, so its checks and answer are queued
        // beforehand; cancelling must leave the box's text unchanged.
        QTimer::singleShot(0, this, [&] {
            QFileDialog* d = picture ? frm->OpenPic : frm->od_xhbx;
            QVERIFY(d && d->isVisible());
            title = d->windowTitle();
            filters = d->nameFilters();
            if (!confirm) {
                d->reject();
                return;
            }
            d->selectFile(QString::fromStdString(file.string()));
            static_cast<QDialog*>(d)->accept();  // the file dialog's own accept checks the file
        });
        // The background picker opens from the edit box's button, the animation picker from the
        // picture's OnClick handler.
        if (picture)
            frm->edt_BJTP->Button()->click();
        else
            frm->img_XHBX_Flash->OnClick(frm->img_XHBX_Flash);
        QCOMPARE(box->text(), confirm ? QString::fromStdString(file.string()) : before);
        if (picture) {
            // Only the background picker's title is checked; the animation picker must offer
            // exactly one filter.
            QCOMPARE(title, QStringLiteral("界面背景"));
            QVERIFY(filters.first().contains(QLatin1String("*.bmp")));
        } else {
            QCOMPARE(filters, QStringList{QStringLiteral("flash文件 (*.swf)")});
        }
        QVERIFY(ShownErrors().empty());
    }
};

CHIMEWICK_SETDIALOG_TEST_MAIN(SetFrmDataTest)
#include "SetFrmDataTest.moc"
