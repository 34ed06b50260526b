// The security area's passwords and resets: the root password through
// chpasswd's standard input and never shown back, the lock password in its
// stored form, both boards open, the privacy reset, the factory reset's
// hand-over, the statistics clearing with its time-out, the busy refusals.

#include "componentinspector.h"
#include "frameinspector.h"
#include "homeinspector.h"
#include "printinspector.h"
#include "securityinspector.h"
#include "settingsinspector.h"
#include "systeminspector.h"
#include "securitytest.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;
using namespace securitytest;

struct SecurityTests {
    using Kit = SecurityKit;
    // The page flag is passed by reference because the inspectors hand out the widget's own flag;
    // the four helpers here only shorten the calls into the shared kit.
    static void open(PaintWidget &s, bool &page) { Kit::open(s, page); }
    static QPoint centre(const CheckBox &box) { return Kit::centre(box); }
    static QPoint yes(const InfoConfirmPanel &panel) { return Kit::yes(panel); }
    static QPoint no(const InfoConfirmPanel &panel) { return Kit::no(panel); }

    // Apart from the single character, which is the shortest entry accepted, the rows hold text
    // that a shell would alter or act on: it would expand $HOME and $(id), split at the semicolons
    // and strip quotes and backslashes. A password that went through a shell command line would
    // therefore not arrive byte for byte.
    static void rootPasswordThroughChpasswd_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("one character") << QStringLiteral("x");
        QTest::newRow("spaces") << QStringLiteral("a b  c");
        QTest::newRow("quotes") << QStringLiteral("it's \"q\"");
        QTest::newRow("dollar") << QStringLiteral("$HOME$(id)");
        QTest::newRow("semicolon") << QStringLiteral("a;reboot;b");
        QTest::newRow("backslash") << QStringLiteral("back\\slash\\");
    }
    // Follows one accepted password to the three places it reaches: the tool's standard input, the
    // configuration in memory and the enciphered value in the file. The tool runs within the tap
    // on OK, so no waiting is needed before its record is read.
    static void rootPasswordThroughChpasswd()
    {
        QFETCH(QString, password);
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        SecurityInspector security(s);
        open(s, security.showSettingSecurityPanel());
        const QString chpasswd = tool(TOOL_CHPASSWD);
        // Must precede the tap on OK, because that tap runs whatever stands at this path.
        kwqtest::installScriptedTool(chpasswd, {kwqtest::FakeRun{}}, true);
        fx.tapComponent(security.buttonSetSSHPassword());
        QVERIFY(security.showSSHPasswordPanel());
        security.editSSHPassword().setText(password);
        fx.tapComponent(security.buttonChangeSSHPassOK());
        QVERIFY(!security.showSSHPasswordPanel());
        // One run, no argument, the password on standard input only.
        QCOMPARE(kwqtest::toolCalls(chpasswd), QList<QStringList>{QStringList()});
        // chpasswd reads lines of the form user:password, so the row "spaces" has to give "root:a
        // b  c" with both inner blanks kept and one closing newline.
        QCOMPARE(kwqtest::toolInputs(chpasswd), QList<QByteArray>{"root:" + password.toUtf8() + "\n"});
        // Memory keeps the plain text while the file keeps an enciphered form. The file is checked
        // in two ways: it must differ from the password, and deciphering must give the password
        // back.
        QCOMPARE(globalCfg.sshPassword, password);
        const QString stored = printerCfg().value(QStringLiteral("ssh_pass")).toString();
        QVERIFY(stored != password);
        QCOMPARE(decipher(stored), password);
        // The edit is emptied after a success, so reopening the panel starts from a blank field.
        QVERIFY(security.editSSHPassword().getText().isEmpty());
    }

    // Takes the three ways a change can end without effect: an empty entry, Cancel, and a failing
    // chpasswd. It runs in French, so the messages are compared through the translation.
    static void rootPasswordRefusals()
    {
        Fresh f(UiBuild::Default, QStringLiteral("fr"));
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        SecurityInspector security(s);
        open(s, security.showSettingSecurityPanel());
        const QString chpasswd = tool(TOOL_CHPASSWD);
        // The old password is put in memory and in the file, so a change that wrongly got through
        // would show in either.
        globalCfg.sshPassword = QStringLiteral("kept");
        QVERIFY(globalCfg.saveFile());

        // Empty: the error box, nothing run.
        kwqtest::installScriptedTool(chpasswd, {kwqtest::FakeRun{}}, true);
        // The panel is opened and confirmed with nothing typed, which has to be caught before the
        // tool is started.
        fx.tapComponent(security.buttonSetSSHPassword());
        fx.tapComponent(security.buttonChangeSSHPassOK());
        QVERIFY(security.showSSHPassInputErrorPanel());
        QCOMPARE(security.sshPassErrorStr(), PaintWidget::tr("Password is too short"));
        fx.tapComponent(security.buttonSSHPassInputErrorClose());
        // Closing the error box leaves the password panel open beneath it, so the user can go on
        // typing instead of starting over.
        QVERIFY(!security.showSSHPassInputErrorPanel() && security.showSSHPasswordPanel());
        // Cancel changes nothing.
        security.editSSHPassword().setText(QStringLiteral("dropped"));
        fx.tapComponent(security.buttonChangeSSHPassCancel());
        QVERIFY(!security.showSSHPasswordPanel());
        // Covers both the empty entry and the cancelled one: neither may have started the tool
        // since it was installed.
        QVERIFY(kwqtest::toolCalls(chpasswd).isEmpty());

        // chpasswd refuses: the stored password stays, a translated note says so.
        kwqtest::installScriptedTool(chpasswd, {kwqtest::FakeRun{{}, "chpasswd: failed", 1}}, true);
        // The scripted run now ends with exit code 1 and an error text, so this time the tool is
        // started and its result decides.
        fx.tapComponent(security.buttonSetSSHPassword());
        security.editSSHPassword().setText(QStringLiteral("new one"));
        fx.tapComponent(security.buttonChangeSSHPassOK());
        // One call shows that the refusal came from the tool and not from the length check; the
        // new password must then be dropped from memory and file alike.
        QCOMPARE(kwqtest::toolCalls(chpasswd).size(), 1);
        QCOMPARE(globalCfg.sshPassword, QStringLiteral("kept"));
        QCOMPARE(decipher(printerCfg().value(QStringLiteral("ssh_pass")).toString()), QStringLiteral("kept"));
        QVERIFY(settings.listInfoBox().isVisible());
        QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), PaintWidget::tr("SSH password"));
        // The drawn texts are joined into one string, so a single search covers the note and
        // whatever else is on the screen.
        QVERIFY(!textsOf(fx).join(QLatin1Char('\n')).contains(QLatin1String("new one")));
    }

    // Stores one secret as both passwords, builds a new screen over the saved file, and looks for
    // the secret in the edits and in the painted texts, once for each build.
    static void storedPasswordsNeverShown()
    {
        const QString secret = QStringLiteral("hunter22");
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            {
                // The inner scope ends the first fixture before the second is built, so the two do
                // not exist at the same time.
                Fresh f(build);
                globalCfg.sshPassword = secret;
                // The lock password is kept in its stored form in memory too, so it has to be
                // converted before it is assigned; the root password is assigned as typed.
                globalCfg.screenLockPassword = SystemInspector::lockPasswordStoredForm(secret);
                QVERIFY(globalCfg.saveFile());
            }
            // A screen built over the stored passwords (the file is kept).
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            SecurityInspector security(s);
            SystemInspector system(s);
            // Proves that the new screen really holds the secret. Without this the checks for its
            // absence below would pass on an empty configuration.
            QCOMPARE(globalCfg.sshPassword, secret);
            QVERIFY(security.editSSHPassword().getText().isEmpty());
            open(s, security.showSettingSecurityPanel());
            fx.tapComponent(security.buttonSetSSHPassword());
            QVERIFY(security.showSSHPasswordPanel());
            QVERIFY(security.editSSHPassword().getText().isEmpty() && security.editSSHPassword().IsSecure());
            QString drawn = textsOf(fx).join(QLatin1Char('\n'));
            // Asterisks are ruled out as well: a masked field filled from the stored password
            // would hide the letters but still give away its length.
            QVERIFY(!drawn.contains(secret) && !drawn.contains(QLatin1Char('*')));
            fx.tapComponent(security.buttonChangeSSHPassCancel());
            // Switching the lock on does not take effect at once; it opens the editor, which must
            // be blank although a lock password is already stored.
            fx.tap(centre(security.checkEnableLockScreen()));
            QVERIFY(system.showScreenLockPassEditPanel());
            QVERIFY(system.editScreenLockPassword().getText().isEmpty() && system.editScreenLockPassword().IsSecure());
            drawn = textsOf(fx).join(QLatin1Char('\n'));
            QVERIFY(!drawn.contains(secret) && !drawn.contains(QLatin1Char('*')));
            // The eye shows only what is typed now.
            system.editScreenLockPassword().setText(QStringLiteral("ab"));
            // Tapping the eye turns masking off. The typed "ab" then has to be readable, while the
            // stored secret still must not appear.
            fx.tap(centre(system.checkScreenLockPasswordEditSecure()));
            QVERIFY(!system.editScreenLockPassword().IsSecure());
            const QStringList shown = textsOf(fx);
            QVERIFY(shown.contains(QStringLiteral("ab")));
            QVERIFY(!shown.join(QLatin1Char('\n')).contains(secret));
            // The second fixture was built on a kept file, so the file is removed here and the
            // next build's pass does not inherit it.
            QFile::remove(Config::filePath());
        }
    }

    // Checks that the lock password is escaped exactly once. The typed text has 5 characters, a,
    // backslash, b, quote, c; the stored form has 7, with a backslash added before the backslash
    // and before the quote. Setting it a second time must give the same 7 characters, not a form
    // escaped again.
    static void lockPasswordStoredOnce()
    {
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        SettingsInspector settings(s);
        SecurityInspector security(s);
        SystemInspector system(s);
        // Lets the test move time forward between the two rounds without waiting.
        FakeClock clock;
        open(s, security.showSettingSecurityPanel());
        const QString typed = QStringLiteral("a\\b\"c");
        const QString form = QStringLiteral("a\\\\b\\\"c");

        // Empty: refused with its own text.
        fx.tap(centre(security.checkEnableLockScreen()));
        fx.tapComponent(system.buttonChangeScreenLockPassOK());
        QVERIFY(system.showScreenLockPassEditErrorPanel());
        QCOMPARE(system.screenLockPassErrorStr(), PaintWidget::tr("Password is too short!"));
        fx.tapComponent(system.buttonScreenLockPassInputErrorClose());
        // Cancel: the switch goes back off, the configuration is untouched.
        fx.tapComponent(system.buttonChangeScreenLockPassCancel());
        // The tap had already switched the box on, so Cancel has to take it back; otherwise the
        // box and the configuration would disagree.
        QVERIFY(!system.showScreenLockPassEditPanel() && !security.checkEnableLockScreen().isChecked());
        QVERIFY(!globalCfg.isEnableLockScreen);

        // The idle watch must not be running yet, because the counter made next is expected to see
        // its first start.
        QVERIFY(!system.isActiveDetectStart());
        IdleWatchStarts starts;
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                fx.tap(centre(security.checkEnableLockScreen())); // off again: saved at once
                QVERIFY(!globalCfg.isEnableLockScreen && !system.isEnableLockScreen());
                // A minute passes between the rounds, so the second confirm does not fall on the
                // same instant as the first.
                clock.advance(60000);
            }
            fx.tap(centre(security.checkEnableLockScreen()));
            QVERIFY(system.showScreenLockPassEditPanel());
            // In the second round a password is already stored, yet the editor has to open blank
            // again.
            QVERIFY(system.editScreenLockPassword().getText().isEmpty());
            system.editScreenLockPassword().setText(typed);
            fx.tapComponent(system.buttonChangeScreenLockPassOK());
            QVERIFY(!system.showScreenLockPassEditPanel());
            QCOMPARE(globalCfg.screenLockPassword, form);
            QVERIFY(globalCfg.isEnableLockScreen && system.isEnableLockScreen());
            // The file is deciphered and compared with the escaped form, so enciphering is applied
            // on top of the escaping.
            QCOMPARE(decipher(printerCfg().value(QStringLiteral("lock_pass")).toString()), form);
            QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), QStringLiteral("Lock screen after 5 minutes of inactivity."));
            QVERIFY(system.isActiveDetectStart());
            // The idle watch starts once, at the first confirm.
            QCOMPARE(starts.count, 1);
            // The note is put away by hand, so the second round begins without the first round's
            // message on the screen.
            settings.listInfoBox().setVisible(false);
        }

        // The lock screen takes the same typed text.
        frame.showSettingPanel() = false;
        // The screen saver is raised through its flag instead of waiting for idleness, with the
        // settings frame closed first; a touch on it then asks for the password.
        system.showScreenSaverPanel() = true;
        fx.tap(QPoint(300, 500));
        QVERIFY(system.showScreenSaverPasswordPanel());
        // The user types 5 characters while 7 are stored, so unlocking must treat the entry as
        // setting the password did. Comparing the raw text with the stored form would keep the
        // screen locked.
        system.editScreenLockPassword().setText(typed);
        fx.tapComponent(system.buttonChangeScreenLockPassOK());
        QVERIFY(!system.showScreenSaverPanel());
    }

    // ---- Reset ----

    static void privacyReset_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("passwdExit");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("portrait en") << UiBuild::Portrait << "en" << 0
                                     << "Privacy and security settings have been reset." << "";
        QTest::newRow("default jp split") << UiBuild::Default << "jp" << 0 << "Privacy and security settings"
                                          << "have been reset.";
        // A failing passwd does not undo the reset: the settings are still cleared, and only the
        // note changes to tell that the account was not locked.
        QTest::newRow("passwd fails") << UiBuild::Portrait << "en" << 1
                                      << "Privacy and security settings have been reset,"
                                      << "but the SSH password could not be locked.";
    }
    // Sets each value to something other than its reset state, confirms the reset, and compares
    // the file, the widget's flags, the tool call and the note.
    static void privacyReset()
    {
        QFETCH(UiBuild, build);
        QFETCH(QString, language);
        QFETCH(int, passwdExit);
        QFETCH(QString, first);
        QFETCH(QString, second);
        Fresh f(build, language);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        SettingsInspector settings(s);
        SecurityInspector security(s);
        SystemInspector system(s);
        // Allowed while a client's print runs.
        QVERIFY(runningPrint(s));
        open(s, security.showSettingResetPanel());
        // The lock and statistics switches exist in the configuration and again as check boxes,
        // and the lock also as a flag of the widget. They are set together, so a copy the reset
        // forgets stays visibly wrong.
        globalCfg.sshPassword = QStringLiteral("root pass");
        globalCfg.screenLockPassword = QStringLiteral("lock");
        globalCfg.isEnableLockScreen = true;
        globalCfg.isEnableDashboard = false;
        system.isEnableLockScreen() = true;
        security.checkEnableLockScreen().setChecked(true);
        security.checkSettingDashboard().setChecked(false);
        const QString passwd = tool(TOOL_PASSWD);
        kwqtest::installFakeTool(passwd, passwdExit);
        // Drops calls recorded by an earlier row, since the comparison below expects a single one.
        kwqtest::clearToolCalls(passwd);
        fx.tapComponent(security.buttonResetSecuritySetting());
        QVERIFY(security.resetSecuritySettingConfirm().isVisible());
        fx.tap(yes(security.resetSecuritySettingConfirm()));
        QVERIFY(!security.resetSecuritySettingConfirm().isVisible());
        const QJsonObject cfg = printerCfg();
        // Cleared passwords are compared after deciphering, because the file holds them in
        // enciphered form.
        QCOMPARE(decipher(cfg.value(QStringLiteral("ssh_pass")).toString()), QString());
        QCOMPARE(decipher(cfg.value(QStringLiteral("lock_pass")).toString()), QString());
        QCOMPARE(cfg.value(QStringLiteral("enable_lockscreen")).toBool(), false);
        // The reset does not turn everything off: the lock goes to off, while the statistics
        // switch returns to on.
        QCOMPARE(cfg.value(QStringLiteral("enable_dashboard")).toBool(), true);
        QVERIFY(!system.isEnableLockScreen() && !security.checkEnableLockScreen().isChecked() && security.checkSettingDashboard().isChecked());
        // The option -l locks the account's password, so after the reset root has no usable
        // password rather than an empty one. The call is the same in the row where the tool fails.
        QCOMPARE(kwqtest::toolCalls(passwd), (QList<QStringList>{{QStringLiteral("-l"), QStringLiteral("root")}}));
        QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), PaintWidget::tr(first.toUtf8().constData()));
        QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()), second.isEmpty() ? QString() : PaintWidget::tr(second.toUtf8().constData()));
    }

    // Walks through both confirmations, first refusing at the second one and then accepting, and
    // checks the order of the hand-over: marker, sync, panel and closed link, and the reboot last.
    static void factoryReset()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        FrameInspector frame(s);
        PrintInspector print(s);
        SecurityInspector security(s);
        SystemInspector system(s);
        open(s, security.showSettingResetPanel());
        const QString marker = SecurityInspector::factoryMarkerPath();
        const QString sync = tool(TOOL_SYNC);
        const QString reboot = tool(TOOL_REBOOT);
        // This file carries an observation out of the sync script. It is written only if the
        // marker exists at the moment sync runs.
        const QString seen = kwqtest::root() + QStringLiteral("/sync-saw-marker");
        // The sync stand-in notes whether the marker was already there.
        kwqtest::installScript(sync, kwqtest::recordingLines(sync) + "[ -e '" + marker.toUtf8() + "' ] && echo yes >'" +
                                         seen.toUtf8() + "'\nexit 0\n");
        kwqtest::installFakeTool(reboot);
        kwqtest::clearToolCalls(sync);
        kwqtest::clearToolCalls(reboot);
        // The spy must exist before the taps, as it sees only signals sent after it was made.
        QSignalSpy close(&s, &PaintWidget::triggerSerialClose);

        // "No" in the second confirm: nothing written.
        fx.tapComponent(security.buttonRestoreFactorySetting());
        fx.tap(yes(security.restoreFactorySettingConfirm()));
        // The first Yes only swaps one question for the other; nothing is written until the second
        // is answered.
        QVERIFY(!security.restoreFactorySettingConfirm().isVisible() && security.restoreFactoryToRestartConfirm().isVisible());
        fx.tap(no(security.restoreFactoryToRestartConfirm()));
        QVERIFY(!security.restoreFactoryToRestartConfirm().isVisible());
        QVERIFY(!QFile::exists(marker));

        // Both confirms: marker, then sync, the power-down panel, the link
        // closed, and the reboot when the 3 s timer runs out.
        fx.tapComponent(security.buttonRestoreFactorySetting());
        fx.tap(yes(security.restoreFactorySettingConfirm()));
        fx.tap(yes(security.restoreFactoryToRestartConfirm()));
        QVERIFY(QFile::exists(marker));
        // The marker is an empty file: its presence is the whole message.
        QCOMPARE(QFileInfo(marker).size(), 0);
        QCOMPARE(kwqtest::toolCalls(sync).size(), 1);
        QCOMPARE(kwqtest::readHostFile(seen), QByteArray("yes\n"));
        QVERIFY(system.showPowerDownPanel() && system.isSystemReboot());
        QCOMPARE(system.powerDownStr(), PaintWidget::tr("Printer is about to restart"));
        QVERIFY(frame.waitTimer().isActive());
        QCOMPARE(close.size(), 1);
        QVERIFY(print.restartDelayTimer().isActive());
        QCOMPARE(print.restartDelayTimer().interval(), 3000);
        // Before the timer runs out the reboot tool must not have been called, which leaves the
        // panel on the screen for the 3000 ms.
        QVERIFY(kwqtest::toolCalls(reboot).isEmpty());
        // The real timer is stopped, so it cannot fire a second time, and its signal is then
        // raised directly. This runs the connected code without a wait of three seconds.
        print.restartDelayTimer().stop();
        QVERIFY(QMetaObject::invokeMethod(&print.restartDelayTimer(), "timeout", Qt::DirectConnection));
        QCOMPARE(kwqtest::toolCalls(reboot).size(), 1);
        // Later tests expect no marker at the start, busyRefusals among them, so both files are
        // taken away here.
        QFile::remove(marker);
        QFile::remove(seen);
    }

    // Checks that the hand-over stops at its first step: without a marker there may be no sync, no
    // closed link, no panel and no timer.
    static void factoryResetMarkerNotWritable()
    {
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        PrintInspector print(s);
        SettingsInspector settings(s);
        SecurityInspector security(s);
        SystemInspector system(s);
        open(s, security.showSettingResetPanel());
        // Tests run as root, to whom a read-only mode is no bar: a folder in
        // the marker's place makes it as unwritable.
        const QString marker = SecurityInspector::factoryMarkerPath();
        QVERIFY(QDir().mkpath(marker));
        kwqtest::clearToolCalls(tool(TOOL_SYNC));
        kwqtest::installFakeTool(tool(TOOL_REBOOT));
        QSignalSpy close(&s, &PaintWidget::triggerSerialClose);
        fx.tapComponent(security.buttonRestoreFactorySetting());
        fx.tap(yes(security.restoreFactorySettingConfirm()));
        fx.tap(yes(security.restoreFactoryToRestartConfirm()));
        QVERIFY(!security.restoreFactoryToRestartConfirm().isVisible());
        // The failure is reported in the ordinary note, and the user stays on a working screen
        // instead of facing a restart that would restore nothing.
        QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), PaintWidget::tr("Printer cannot restore factory settings."));
        QVERIFY(!system.showPowerDownPanel() && !print.restartDelayTimer().isActive());
        QCOMPARE(close.size(), 0);
        QVERIFY(kwqtest::toolCalls(tool(TOOL_SYNC)).isEmpty());
        // The marker is a folder in this test, so it needs a folder removal; removing it as a file
        // would fail and leave it for the next test.
        QVERIFY(QDir(marker).removeRecursively());
    }

    // The clearing is a request and an answer: triggerClearPrintState goes out, and
    // onClearLogFinished is called when the answer comes. The test plays the other side and covers
    // an answer that is late and one that is in time.
    static void clearStatisticsWait()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        PrintInspector print(s);
        SettingsInspector settings(s);
        SecurityInspector security(s);
        open(s, security.showSettingResetPanel());
        QSignalSpy clear(&s, &PaintWidget::triggerClearPrintState);
        fx.tapComponent(security.buttonClearPrintStat());
        QVERIFY(security.clearPrintStatConfirm().isVisible());
        fx.tap(no(security.clearPrintStatConfirm()));
        QVERIFY(!security.clearPrintStatConfirm().isVisible());
        QCOMPARE(clear.size(), 0);
        fx.tapComponent(security.buttonClearPrintStat());
        fx.tap(yes(security.clearPrintStatConfirm()));
        QCOMPARE(clear.size(), 1);
        // Two timers start with the wait: clearPrintStatTimer runs along with the loading panel,
        // and clearPrintStatTimeout limits how long the wait may last.
        QVERIFY(security.showClearPrintStatLoadingPanel() && security.clearPrintStatTimer().isActive());
        QCOMPARE(security.clearPrintStatLoadingStr(), PaintWidget::tr("Clearing print statistics..."));
        QVERIFY(security.clearPrintStatTimeout().isActive());
        QCOMPARE(security.clearPrintStatTimeout().interval(), SecurityInspector::CLEAR_PRINT_STAT_TIMEOUT_MS);
        // Touches change nothing while it waits.
        security.clearPrintStatTimer().stop();
        // clearPrintStatTimer was stopped just before, so none of its ticks can add a repaint to
        // the count. Zero then means that the Back button was ignored.
        QCOMPARE(fx.countRepaints([&] { fx.tapComponent(security.buttonSettingResetBack()); }), 0);
        QVERIFY(security.showSettingResetPanel() && security.showClearPrintStatLoadingPanel());
        // No answer: the wait ends with its note, and the next tap works.
        security.clearPrintStatTimeout().stop();
        // Raises the time-out at once instead of waiting for it; the timer was stopped first, so
        // it fires only this time.
        QVERIFY(QMetaObject::invokeMethod(&security.clearPrintStatTimeout(), "timeout", Qt::DirectConnection));
        QVERIFY(!security.showClearPrintStatLoadingPanel());
        QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), PaintWidget::tr("Print statistics were not cleared in time."));
        // A late answer still empties the statistics.
        print.summaryTaskAllPrintTime() = 7;
        s.onClearLogFinished();
        QCOMPARE(print.summaryTaskAllPrintTime(), 0);
        QVERIFY(!security.showClearPrintStatLoadingPanel());
        settings.listInfoBox().setVisible(false);
        // Reaching the question again shows that the expired wait left nothing behind that blocks
        // a new attempt.
        fx.tapComponent(security.buttonClearPrintStat());
        QVERIFY(security.clearPrintStatConfirm().isVisible());

        // An answer in time closes the wait; its time-out then says nothing.
        fx.tap(yes(security.clearPrintStatConfirm()));
        QVERIFY(security.showClearPrintStatLoadingPanel());
        s.onClearLogFinished();
        QVERIFY(!security.showClearPrintStatLoadingPanel());
        security.clearPrintStatTimeout().stop();
        // Raises the time-out after the answer has closed the wait. Its handler has to notice that
        // nothing is pending; otherwise it would report a failure for statistics that were
        // cleared.
        QVERIFY(QMetaObject::invokeMethod(&security.clearPrintStatTimeout(), "timeout", Qt::DirectConnection));
        QVERIFY(!settings.listInfoBox().isVisible());
    }

    static void busyRefusals_data()
    {
        QTest::addColumn<int>("state"); // 0 printing, 1 paused, 2 waiting for an operation
        QTest::newRow("printing") << 0;
        QTest::newRow("paused") << 1;
        QTest::newRow("operation awaited") << 2;
    }
    // Both idle-only actions have to refuse in each of the three states, with the question not
    // even opened, no signal sent and no marker written.
    static void busyRefusals()
    {
        QFETCH(int, state);
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        HomeInspector home(s);
        SettingsInspector settings(s);
        SecurityInspector security(s);
        // A client's print running or paused as the link reports it, or
        // its pause asked for and awaited.
        splashOver(s);
        // The states build on each other: a print is loaded and set running first, and only then
        // paused or left with an operation awaited.
        QVERIFY(printLoaded(s));
        printRunning(s);
        if (state == 1)
            printPaused(s);
        if (state == 2)
            QVERIFY(operationAwaited(s));
        open(s, security.showSettingResetPanel());
        // Only state 2 sets the waiting flag, yet isPrintState holds in all three, so a paused
        // print counts as busy too.
        QCOMPARE(home.isWaitingOperation(), state == 2);
        QVERIFY(s.isPrintState());
        QSignalSpy clear(&s, &PaintWidget::triggerClearPrintState);
        fx.tapComponent(security.buttonClearPrintStat());
        QVERIFY(!security.clearPrintStatConfirm().isVisible());
        QCOMPARE(ComponentInspector::textStr(settings.listInfoBox()), PaintWidget::tr("Printer is busy."));
        QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()), PaintWidget::tr("Please clear print statistics when printer is idle."));
        settings.listInfoBox().setVisible(false);
        fx.tapComponent(security.buttonRestoreFactorySetting());
        QVERIFY(!security.restoreFactorySettingConfirm().isVisible());
        // The two buttons share their headline but not their second line, so this comparison
        // cannot pass on the text left by the first refusal.
        QCOMPARE(ComponentInspector::detailStr(settings.listInfoBox()), PaintWidget::tr("Please restore factory settings when printer is idle."));
        QCOMPARE(clear.size(), 0);
        QVERIFY(!QFile::exists(SecurityInspector::factoryMarkerPath()));
    }

    // ---- Painting ----

    static void bothBoardsOpen()
    {
        // Opens both password panels and the note together and reads their stacking from the order
        // of painting: what is painted later lies on top.
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            Fresh f(build);
            ScreenFixture &fx = *f.fx;
            PaintWidget &s = fx.screen();
            SettingsInspector settings(s);
            SecurityInspector security(s);
            SystemInspector system(s);
            open(s, security.showSettingSecurityPanel());
            security.showSSHPasswordPanel() = true;
            system.showScreenLockPassEditPanel() = true;
            system.screenLockPasswordBoard().setVisible(false); // a hidden board still shows the rest
            settings.listInfoBox().setText(QStringLiteral("note"), QString());
            settings.listInfoBox().setVisible(true);
            // Records the painting as a list of items in order, which a finished image could not
            // show.
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            // -1 means not found; otherwise each variable holds a position in the paint order.
            int sshCaption = -1, lockCaption = -1, note = -1;
            for (int i = 0; i < rec.order().size(); ++i) {
                const PaintItem &item = rec.order().at(i);
                if (item.kind != PaintItem::Text)
                    continue;
                const TextItem &t = rec.texts().at(item.index);
                // The words alone could match the same label elsewhere on the page, so the white
                // pen and the height are checked too: between 100 and 170 in the portrait build,
                // between 220 and 280 in the other.
                if (t.text == security.textSSHPasswordName().getText() && t.pen == QColor(Qt::white) &&
                    t.rect.top() > (build == UiBuild::Portrait ? 100 : 220) &&
                    t.rect.top() < (build == UiBuild::Portrait ? 170 : 280))
                    sshCaption = i;
                if (t.text == system.textScreenLockPasswordName().getText())
                    lockCaption = i;
                if (t.text == QLatin1String("note"))
                    note = i;
            }
            // The chain also proves that the three were found: with the first at 0 or above, the
            // others can only be greater if they are no longer -1.
            QVERIFY(sshCaption >= 0 && lockCaption > sshCaption && note > lockCaption);
        }
    }
};
using Tests = SecurityTests;

// Qt Test finds its tests as private slots and pairs a slot with the one of the same name ending
// in _data. A new test therefore needs a forwarding slot here, and a table needs its _data slot
// too, or it will not run.
class TestSecurityPages : public QObject
{
    Q_OBJECT
private slots:
    void rootPasswordThroughChpasswd_data() { Tests::rootPasswordThroughChpasswd_data(); }
    void rootPasswordThroughChpasswd() { Tests::rootPasswordThroughChpasswd(); }
    void rootPasswordRefusals() { Tests::rootPasswordRefusals(); }
    void storedPasswordsNeverShown() { Tests::storedPasswordsNeverShown(); }
    void lockPasswordStoredOnce() { Tests::lockPasswordStoredOnce(); }
    void privacyReset_data() { Tests::privacyReset_data(); }
    void privacyReset() { Tests::privacyReset(); }
    void factoryReset() { Tests::factoryReset(); }
    void factoryResetMarkerNotWritable() { Tests::factoryResetMarkerNotWritable(); }
    void clearStatisticsWait() { Tests::clearStatisticsWait(); }
    void busyRefusals_data() { Tests::busyRefusals_data(); }
    void busyRefusals() { Tests::busyRefusals(); }
    void bothBoardsOpen() { Tests::bothBoardsOpen(); }
};

// Supplies the program's entry point. The moc include after it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
KWQ_SCREEN_TEST_MAIN(TestSecurityPages)
#include "tst_securitypages.moc"
