// The security area's passwords and resets: the root password through
// chpasswd's standard input and never shown back, the lock password in its
// stored form, both boards open, the privacy reset, the factory reset's
// hand-over, the statistics clearing with its time-out, the busy refusals.

#include "securitytest.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;
using namespace securitytest;

struct SecurityTests;
// The tag struct is never defined in this file; it only selects this specialisation, through which
// the tests reach the widget's members. The page and panel helpers are borrowed from the shared
// kit.
template <> struct PaintWidgetInspector::Area<SecurityTests> {
    using Kit = PaintWidgetInspector::Area<SecurityKit>;
    // The page is named by a pointer to its bool flag in the widget, so one helper serves the
    // security page and the reset page alike.
    static void open(PaintWidget &s, bool PaintWidget::*page) { Kit::open(s, page); }
    static QPoint centre(const CheckBox &box) { return Kit::centre(box); }
    static QPoint yes(const InfoConfirmPanel &panel) { return Kit::yes(panel); }
    static QPoint no(const InfoConfirmPanel &panel) { return Kit::no(panel); }

    // Each row but the first is text that a shell would change on the way: two spaces would
    // collapse, $HOME$(id) would be expanded, a;reboot;b would become three commands. The
    // backslash row ends in a single backslash, which would swallow whatever follows it in a shell
    // line.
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
    // Follows one password to all its destinations: the tool's input, the configuration in memory,
    // the file, and the edit field, which has to be empty again afterwards.
    static void rootPasswordThroughChpasswd()
    {
        QFETCH(QString, password);
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingSecurityPanel);
        const QString chpasswd = tool(TOOL_CHPASSWD);
        kwqtest::installScriptedTool(chpasswd, {kwqtest::FakeRun{}}, true);
        fx.tapComponent(s.buttonSetSSHPassword);
        QVERIFY(s.showSSHPasswordPanel);
        s.editSSHPassword.setText(password);
        fx.tapComponent(s.buttonChangeSSHPassOK);
        QVERIFY(!s.showSSHPasswordPanel);
        // One run, no argument, the password on standard input only.
        QCOMPARE(kwqtest::toolCalls(chpasswd), QList<QStringList>{QStringList()});
        // The input is one line in the form chpasswd reads, with the newline that ends it: the
        // password x arrives as root:x and a newline. Any quoting or escaping added on the way
        // would show up here as extra bytes.
        QCOMPARE(kwqtest::toolInputs(chpasswd), QList<QByteArray>{"root:" + password.toUtf8() + "\n"});
        QCOMPARE(globalCfg.sshPassword, password);
        const QString stored = printerCfg().value(QStringLiteral("ssh_pass")).toString();
        // Two checks are needed: being different from the plain text alone would also pass for a
        // damaged value, so the next one turns it back and expects the exact password.
        QVERIFY(stored != password);
        QCOMPARE(decipher(stored), password);
        QVERIFY(s.editSSHPassword.getText().isEmpty());
    }

    // Goes through the three ways a change can fail to happen: nothing typed, cancelled, and
    // refused by the tool. The screen runs in French, so the expected texts are fetched through
    // the widget's tr() instead of being spelled out.
    static void rootPasswordRefusals()
    {
        Fresh f(UiBuild::Default, QStringLiteral("fr"));
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingSecurityPanel);
        const QString chpasswd = tool(TOOL_CHPASSWD);
        // A known old password is put in memory and on disk first; without it the later checks
        // could not tell a password that was kept from one that was lost.
        globalCfg.sshPassword = QStringLiteral("kept");
        QVERIFY(globalCfg.saveFile());

        // Empty: the error box, nothing run.
        kwqtest::installScriptedTool(chpasswd, {kwqtest::FakeRun{}}, true);
        fx.tapComponent(s.buttonSetSSHPassword);
        fx.tapComponent(s.buttonChangeSSHPassOK);
        QVERIFY(s.showSSHPassInputErrorPanel);
        QCOMPARE(s.sshPassErrorStr, PaintWidget::tr("Password is too short"));
        fx.tapComponent(s.buttonSSHPassInputErrorClose);
        // Closing the error box leads back to the password panel, not out of it, so the cancel
        // step below works on the panel that is still open.
        QVERIFY(!s.showSSHPassInputErrorPanel && s.showSSHPasswordPanel);
        // Cancel changes nothing.
        s.editSSHPassword.setText(QStringLiteral("dropped"));
        fx.tapComponent(s.buttonChangeSSHPassCancel);
        QVERIFY(!s.showSSHPasswordPanel);
        // The tool was installed once for both steps above, so an empty record covers the empty
        // password as well as the cancelled one.
        QVERIFY(kwqtest::toolCalls(chpasswd).isEmpty());

        // chpasswd refuses: the stored password stays, a translated note says so.
        kwqtest::installScriptedTool(chpasswd, {kwqtest::FakeRun{{}, "chpasswd: failed", 1}}, true);
        fx.tapComponent(s.buttonSetSSHPassword);
        s.editSSHPassword.setText(QStringLiteral("new one"));
        fx.tapComponent(s.buttonChangeSSHPassOK);
        // The refused run still counts as a call. What matters is that the new password is not
        // left in memory or in the file after it, which the next two checks look at separately.
        QCOMPARE(kwqtest::toolCalls(chpasswd).size(), 1);
        QCOMPARE(globalCfg.sshPassword, QStringLiteral("kept"));
        QCOMPARE(decipher(printerCfg().value(QStringLiteral("ssh_pass")).toString()), QStringLiteral("kept"));
        QVERIFY(s.listInfoBox.isVisible());
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("SSH password"));
        // The drawn texts are joined with a newline, so two neighbouring items ending in "new" and
        // starting with "one" cannot pass for the password, which has a space in it.
        QVERIFY(!textsOf(fx).join(QLatin1Char('\n')).contains(QLatin1String("new one")));
    }

    // Stores both passwords with one screen, then looks at everything a second screen draws. The
    // checks cover the asterisk too, since eight of them for hunter22 would give away the length.
    static void storedPasswordsNeverShown()
    {
        const QString secret = QStringLiteral("hunter22");
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            {
                // This screen lives only inside the inner block. It has to be gone before the next
                // one is built, so that just one screen exists at a time and the second starts
                // from the saved file.
                Fresh f(build);
                globalCfg.sshPassword = secret;
                globalCfg.screenLockPassword = PaintWidget::lockPasswordStoredForm(secret);
                QVERIFY(globalCfg.saveFile());
            }
            // A screen built over the stored passwords (the file is kept).
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            // Proves that the password really is present in the configuration; otherwise the
            // checks that it is not drawn would pass without meaning anything.
            QCOMPARE(globalCfg.sshPassword, secret);
            QVERIFY(s.editSSHPassword.getText().isEmpty());
            open(s, &PaintWidget::showSettingSecurityPanel);
            fx.tapComponent(s.buttonSetSSHPassword);
            QVERIFY(s.showSSHPasswordPanel);
            QVERIFY(s.editSSHPassword.getText().isEmpty() && s.editSSHPassword.IsSecure());
            QString drawn = textsOf(fx).join(QLatin1Char('\n'));
            QVERIFY(!drawn.contains(secret) && !drawn.contains(QLatin1Char('*')));
            fx.tapComponent(s.buttonChangeSSHPassCancel);
            // Tapping the lock switch does not turn the lock on by itself; it opens the panel that
            // asks for a new password.
            fx.tap(centre(s.checkEnableLockScreen));
            QVERIFY(s.showScreenLockPassEditPanel);
            QVERIFY(s.editScreenLockPassword.getText().isEmpty() && s.editScreenLockPassword.IsSecure());
            drawn = textsOf(fx).join(QLatin1Char('\n'));
            QVERIFY(!drawn.contains(secret) && !drawn.contains(QLatin1Char('*')));
            // The eye shows only what is typed now.
            s.editScreenLockPassword.setText(QStringLiteral("ab"));
            // With the field no longer secure, its text is drawn as typed. Finding "ab" shows that
            // the recording does catch the field's text, so the missing secret is a real result.
            fx.tap(centre(s.checkScreenLockPasswordEditSecure));
            QVERIFY(!s.editScreenLockPassword.IsSecure());
            const QStringList shown = textsOf(fx);
            QVERIFY(shown.contains(QStringLiteral("ab")));
            QVERIFY(!shown.join(QLatin1Char('\n')).contains(secret));
            // The file now holds both passwords and would carry them over into the next build's
            // round or into a later test.
            QFile::remove(Config::filePath());
        }
    }

    // The lock password is kept with backslashes and quotes escaped, and that must happen exactly
    // once. The typed a\b"c has 5 characters and its stored form a\\b\"c has 7; escaping the
    // stored form again would make 11. Two rounds of switching on check that the form does not
    // grow.
    static void lockPasswordStoredOnce()
    {
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        FakeClock clock;
        open(s, &PaintWidget::showSettingSecurityPanel);
        const QString typed = QStringLiteral("a\\b\"c");
        const QString form = QStringLiteral("a\\\\b\\\"c");

        // Empty: refused with its own text.
        fx.tap(centre(s.checkEnableLockScreen));
        fx.tapComponent(s.buttonChangeScreenLockPassOK);
        QVERIFY(s.showScreenLockPassEditErrorPanel);
        // This text ends in an exclamation mark and the root password's does not; they are
        // separate source strings with separate translations.
        QCOMPARE(s.screenLockPassErrorStr, PaintWidget::tr("Password is too short!"));
        fx.tapComponent(s.buttonScreenLockPassInputErrorClose);
        // Cancel: the switch goes back off, the configuration is untouched.
        fx.tapComponent(s.buttonChangeScreenLockPassCancel);
        // The tap had already moved the switch, so cancelling has to move it back, or it would
        // show a lock that has no password.
        QVERIFY(!s.showScreenLockPassEditPanel && !s.checkEnableLockScreen.isChecked());
        QVERIFY(!globalCfg.isEnableLockScreen);

        QVERIFY(!s.isActiveDetectStart);
        // The counter has to exist before the first confirm, because that is the start it must
        // see.
        IdleWatchStarts starts;
        for (int round = 0; round < 2; ++round) {
            // The switch is still on from round 0, so round 1 needs two taps: one to turn it off,
            // which asks for no password, and one to open the panel again.
            if (round == 1) {
                fx.tap(centre(s.checkEnableLockScreen)); // off again: saved at once
                QVERIFY(!globalCfg.isEnableLockScreen && !s.isEnableLockScreen);
                // A minute of fake time separates the two confirms, and the number of starts must
                // still be 1 after the second.
                clock.advance(60000);
            }
            fx.tap(centre(s.checkEnableLockScreen));
            QVERIFY(s.showScreenLockPassEditPanel);
            // The field must not be filled with the stored form: confirming that text would escape
            // it a second time.
            QVERIFY(s.editScreenLockPassword.getText().isEmpty());
            s.editScreenLockPassword.setText(typed);
            fx.tapComponent(s.buttonChangeScreenLockPassOK);
            QVERIFY(!s.showScreenLockPassEditPanel);
            QCOMPARE(globalCfg.screenLockPassword, form);
            QVERIFY(globalCfg.isEnableLockScreen && s.isEnableLockScreen);
            // Memory and file hold the same escaped form; the file has it enciphered on top.
            QCOMPARE(decipher(printerCfg().value(QStringLiteral("lock_pass")).toString()), form);
            QCOMPARE(s.listInfoBox.textStr, QStringLiteral("Lock screen after 5 minutes of inactivity."));
            QVERIFY(s.isActiveDetectStart);
            // The idle watch starts once, at the first confirm.
            QCOMPARE(starts.count, 1);
            s.listInfoBox.setVisible(false);
        }

        // The lock screen takes the same typed text.
        s.showSettingPanel = false;
        s.showScreenSaverPanel = true;
        // With the lock enabled, a tap on the screen saver brings up the password panel instead of
        // closing the saver.
        fx.tap(QPoint(300, 500));
        QVERIFY(s.showScreenSaverPasswordPanel);
        // Unlocking uses the same edit field and OK button as the settings page. The typed text
        // has to be brought to the stored form before the comparison, since a\b"c as typed never
        // equals a\\b\"c.
        s.editScreenLockPassword.setText(typed);
        fx.tapComponent(s.buttonChangeScreenLockPassOK);
        QVERIFY(!s.showScreenSaverPanel);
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
        // The note is one sentence in the first row but is split over both lines here, so the same
        // outcome has two layouts.
        QTest::newRow("default jp split") << UiBuild::Default << "jp" << 0 << "Privacy and security settings"
                                          << "have been reset.";
        QTest::newRow("passwd fails") << UiBuild::Portrait << "en" << 1
                                      << "Privacy and security settings have been reset,"
                                      << "but the SSH password could not be locked.";
    }
    // In the row where passwd fails, the configuration checks are the same as in the others: the
    // settings are reset even though locking the root password did not work, and only the note
    // differs.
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
        // Every value starts as the opposite of what the reset leaves, so each later check proves
        // a change. That is why the dashboard starts disabled: the reset turns it on, while it
        // turns the lock off. The widget's own flag and the switches are set as well, because they
        // are separate from the configuration.
        globalCfg.sshPassword = QStringLiteral("root pass");
        globalCfg.screenLockPassword = QStringLiteral("lock");
        globalCfg.isEnableLockScreen = true;
        globalCfg.isEnableDashboard = false;
        s.isEnableLockScreen = true;
        s.checkEnableLockScreen.setChecked(true);
        s.checkSettingDashboard.setChecked(false);
        const QString passwd = tool(TOOL_PASSWD);
        kwqtest::installFakeTool(passwd, passwdExit);
        // Drops calls recorded earlier, so the exact comparison below sees the reset's own call
        // and nothing else.
        kwqtest::clearToolCalls(passwd);
        open(s, &PaintWidget::showSettingResetPanel);
        s.isPrinting = true; // allowed while printing
        fx.tapComponent(s.buttonResetSecuritySetting);
        QVERIFY(s.resetSecuritySettingConfirm.isVisible());
        fx.tap(yes(s.resetSecuritySettingConfirm));
        QVERIFY(!s.resetSecuritySettingConfirm.isVisible());
        const QJsonObject cfg = printerCfg();
        QCOMPARE(decipher(cfg.value(QStringLiteral("ssh_pass")).toString()), QString());
        QCOMPARE(decipher(cfg.value(QStringLiteral("lock_pass")).toString()), QString());
        QCOMPARE(cfg.value(QStringLiteral("enable_lockscreen")).toBool(), false);
        QCOMPARE(cfg.value(QStringLiteral("enable_dashboard")).toBool(), true);
        QVERIFY(!s.isEnableLockScreen && !s.checkEnableLockScreen.isChecked() && s.checkSettingDashboard.isChecked());
        // The root password is locked with -l rather than set to an empty one. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(kwqtest::toolCalls(passwd), (QList<QStringList>{{QStringLiteral("-l"), QStringLiteral("root")}}));
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr(first.toUtf8().constData()));
        QCOMPARE(s.listInfoBox.detailStr, second.isEmpty() ? QString() : PaintWidget::tr(second.toUtf8().constData()));
    }

    // Follows the hand-over through its order: the marker is written, sync puts it on disk, and
    // the reboot comes last. A reboot before the sync could lose the marker, and with it the
    // request to reset.
    static void factoryReset()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingResetPanel);
        const QString marker = PaintWidget::SecurityArea::factoryMarkerPath();
        const QString sync = tool(TOOL_SYNC);
        const QString reboot = tool(TOOL_REBOOT);
        const QString seen = kwqtest::root() + QStringLiteral("/sync-saw-marker");
        // The sync stand-in notes whether the marker was already there.
        kwqtest::installScript(sync, kwqtest::recordingLines(sync) + "[ -e '" + marker.toUtf8() + "' ] && echo yes >'" +
                                         seen.toUtf8() + "'\nexit 0\n");
        kwqtest::installFakeTool(reboot);
        kwqtest::clearToolCalls(sync);
        kwqtest::clearToolCalls(reboot);
        // The spy counts only signals sent after it is created, so it has to stand before the
        // first tap.
        QSignalSpy close(&s, &PaintWidget::triggerSerialClose);

        // "No" in the second confirm: nothing written.
        fx.tapComponent(s.buttonRestoreFactorySetting);
        fx.tap(yes(s.restoreFactorySettingConfirm));
        // The first "Yes" writes nothing; it only swaps the first question for the second.
        QVERIFY(!s.restoreFactorySettingConfirm.isVisible() && s.restoreFactoryToRestartConfirm.isVisible());
        fx.tap(no(s.restoreFactoryToRestartConfirm));
        QVERIFY(!s.restoreFactoryToRestartConfirm.isVisible());
        QVERIFY(!QFile::exists(marker));

        // Both confirms: marker, then sync, the power-down panel, the link
        // closed, and the reboot when the 3 s timer runs out.
        fx.tapComponent(s.buttonRestoreFactorySetting);
        fx.tap(yes(s.restoreFactorySettingConfirm));
        fx.tap(yes(s.restoreFactoryToRestartConfirm));
        QVERIFY(QFile::exists(marker));
        // The marker is an empty file: its existence alone carries the request.
        QCOMPARE(QFileInfo(marker).size(), 0);
        QCOMPARE(kwqtest::toolCalls(sync).size(), 1);
        QCOMPARE(kwqtest::readHostFile(seen), QByteArray("yes\n"));
        QVERIFY(s.showPowerDownPanel && s.isSystemReboot);
        QCOMPARE(s.powerDownStr, PaintWidget::tr("Printer is about to restart"));
        QVERIFY(s.waitTimer.isActive());
        QCOMPARE(close.size(), 1);
        QVERIFY(s.restartDelayTimer.isActive());
        QCOMPARE(s.restartDelayTimer.interval(), 3000);
        // Nothing may reboot before the delay ends, since the panel and the closing of the link
        // come first.
        QVERIFY(kwqtest::toolCalls(reboot).isEmpty());
        // Stopping the timer keeps it from firing a second time during the test. Its timeout is a
        // private signal that outside code cannot emit, so it is invoked by name, which also saves
        // the 3 seconds.
        s.restartDelayTimer.stop();
        QVERIFY(QMetaObject::invokeMethod(&s.restartDelayTimer, "timeout", Qt::DirectConnection));
        QCOMPARE(kwqtest::toolCalls(reboot).size(), 1);
        // The marker must not stay behind: the test for a busy printer expects that none exists.
        QFile::remove(marker);
        QFile::remove(seen);
    }

    // When the marker cannot be written, everything after it has to stay undone: no sync, no
    // power-down panel, no closed link, no reboot timer. The user gets a note and the printer
    // stays usable.
    static void factoryResetMarkerNotWritable()
    {
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingResetPanel);
        // Tests run as root, to whom a read-only mode is no bar: a folder in
        // the marker's place makes it as unwritable.
        const QString marker = PaintWidget::SecurityArea::factoryMarkerPath();
        // Opening a folder for writing fails for root too.
        QVERIFY(QDir().mkpath(marker));
        kwqtest::clearToolCalls(tool(TOOL_SYNC));
        kwqtest::installFakeTool(tool(TOOL_REBOOT));
        QSignalSpy close(&s, &PaintWidget::triggerSerialClose);
        fx.tapComponent(s.buttonRestoreFactorySetting);
        fx.tap(yes(s.restoreFactorySettingConfirm));
        fx.tap(yes(s.restoreFactoryToRestartConfirm));
        QVERIFY(!s.restoreFactoryToRestartConfirm.isVisible());
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("Printer cannot restore factory settings."));
        QVERIFY(!s.showPowerDownPanel && !s.restartDelayTimer.isActive());
        QCOMPARE(close.size(), 0);
        QVERIFY(kwqtest::toolCalls(tool(TOOL_SYNC)).isEmpty());
        // A folder is not removed by QFile::remove, so it is taken away as a directory; left in
        // place, it would block the marker for later tests.
        QVERIFY(QDir(marker).removeRecursively());
    }

    // Runs the wait through its possible endings: no answer in time, an answer after the time-out,
    // and an answer in time. Each must leave the loading panel closed and the button usable.
    static void clearStatisticsWait()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingResetPanel);
        QSignalSpy clear(&s, &PaintWidget::triggerClearPrintState);
        fx.tapComponent(s.buttonClearPrintStat);
        QVERIFY(s.clearPrintStatConfirm.isVisible());
        fx.tap(no(s.clearPrintStatConfirm));
        QVERIFY(!s.clearPrintStatConfirm.isVisible());
        QCOMPARE(clear.size(), 0);
        fx.tapComponent(s.buttonClearPrintStat);
        fx.tap(yes(s.clearPrintStatConfirm));
        QCOMPARE(clear.size(), 1);
        // Two timers run during the wait. This one runs along with the loading panel, while
        // clearPrintStatTimeout is the one that gives up on the answer.
        QVERIFY(s.showClearPrintStatLoadingPanel && s.clearPrintStatTimer.isActive());
        QCOMPARE(s.clearPrintStatLoadingStr, PaintWidget::tr("Clearing print statistics..."));
        QVERIFY(s.clearPrintStatTimeout.isActive());
        QCOMPARE(s.clearPrintStatTimeout.interval(), PaintWidget::CLEAR_PRINT_STAT_TIMEOUT_MS);
        // Touches change nothing while it waits.
        s.clearPrintStatTimer.stop();
        // The panel's timer was stopped just before, so none of its ticks can add a repaint, and a
        // count of 0 means that the tap on "Back" was swallowed.
        QCOMPARE(fx.countRepaints([&] { fx.tapComponent(s.buttonSettingResetBack); }), 0);
        QVERIFY(s.showSettingResetPanel && s.showClearPrintStatLoadingPanel);
        // No answer: the wait ends with its note, and the next tap works.
        s.clearPrintStatTimeout.stop();
        QVERIFY(QMetaObject::invokeMethod(&s.clearPrintStatTimeout, "timeout", Qt::DirectConnection));
        QVERIFY(!s.showClearPrintStatLoadingPanel);
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("Print statistics were not cleared in time."));
        // A late answer still empties the statistics.
        s.summaryTaskAllPrintTime = 7;
        // The answer's slot is called directly, as if the printer had replied after the wait was
        // over. The total of 7 has to drop to 0 although nobody waits any more, because the
        // printer did clear its numbers.
        s.onClearLogFinished();
        QCOMPARE(s.summaryTaskAllPrintTime, 0);
        QVERIFY(!s.showClearPrintStatLoadingPanel);
        s.listInfoBox.setVisible(false);
        fx.tapComponent(s.buttonClearPrintStat);
        QVERIFY(s.clearPrintStatConfirm.isVisible());

        // An answer in time closes the wait; its time-out then says nothing.
        fx.tap(yes(s.clearPrintStatConfirm));
        QVERIFY(s.showClearPrintStatLoadingPanel);
        s.onClearLogFinished();
        QVERIFY(!s.showClearPrintStatLoadingPanel);
        s.clearPrintStatTimeout.stop();
        // Covers a time-out that arrives after the answer. The handler has to notice that the wait
        // is over, or it would report a failure for statistics that were cleared.
        QVERIFY(QMetaObject::invokeMethod(&s.clearPrintStatTimeout, "timeout", Qt::DirectConnection));
        QVERIFY(!s.listInfoBox.isVisible());
    }

    static void busyRefusals_data()
    {
        QTest::addColumn<int>("state"); // 0 printing, 1 paused, 2 waiting for an operation
        QTest::newRow("printing") << 0;
        QTest::newRow("paused") << 1;
        QTest::newRow("operation awaited") << 2;
    }
    // Clearing the statistics and the factory reset are both refused in each of the three states,
    // before their question even appears. The privacy reset differs: its own test runs it during a
    // print.
    static void busyRefusals()
    {
        QFETCH(int, state);
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingResetPanel);
        if (state == 0)
            s.isPrinting = true;
        else if (state == 1)
            s.currentPrintState = PRINT_PAUSED;
        else
            s.isWaitingOperation = true;
        // Checks the precondition: each of the three settings alone must count as busy, or the
        // refusals below would have another cause.
        QVERIFY(s.isPrintState());
        QSignalSpy clear(&s, &PaintWidget::triggerClearPrintState);
        fx.tapComponent(s.buttonClearPrintStat);
        QVERIFY(!s.clearPrintStatConfirm.isVisible());
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("Printer is busy."));
        QCOMPARE(s.listInfoBox.detailStr, PaintWidget::tr("Please clear print statistics when printer is idle."));
        s.listInfoBox.setVisible(false);
        fx.tapComponent(s.buttonRestoreFactorySetting);
        QVERIFY(!s.restoreFactorySettingConfirm.isVisible());
        // Both refusals share the main text "Printer is busy.", so only the detail line tells
        // which button was answered.
        QCOMPARE(s.listInfoBox.detailStr, PaintWidget::tr("Please restore factory settings when printer is idle."));
        QCOMPARE(clear.size(), 0);
        QVERIFY(!QFile::exists(PaintWidget::SecurityArea::factoryMarkerPath()));
    }

    // ---- Painting ----

    static void bothBoardsOpen()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            Fresh f(build);
            ScreenFixture &fx = *f.fx;
            PaintWidget &s = fx.screen();
            open(s, &PaintWidget::showSettingSecurityPanel);
            s.showSSHPasswordPanel = true;
            s.showScreenLockPassEditPanel = true;
            s.screenLockPasswordBoard.setVisible(false); // a hidden board still shows the rest
            s.listInfoBox.setText(QStringLiteral("note"), QString());
            s.listInfoBox.setVisible(true);
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            // -1 means not found. Each match overwrites the one before, so the last time a text is
            // drawn is what counts.
            int sshCaption = -1, lockCaption = -1, note = -1;
            for (int i = 0; i < rec.order().size(); ++i) {
                const PaintItem &item = rec.order().at(i);
                if (item.kind != PaintItem::Text)
                    continue;
                // item.index points into the list of texts only, while i is the position among all
                // painted items. The order has to be judged by i.
                const TextItem &t = rec.texts().at(item.index);
                // The caption's wording alone is not enough to identify it, so its colour and
                // height are checked as well. The top edge must lie strictly between 100 and 170
                // in portrait and between 220 and 280 on the other board; a text at exactly 100 is
                // passed over.
                if (t.text == s.textSSHPasswordName.getText() && t.pen == QColor(Qt::white) &&
                    t.rect.top() > (build == UiBuild::Portrait ? 100 : 220) &&
                    t.rect.top() < (build == UiBuild::Portrait ? 170 : 280))
                    sshCaption = i;
                if (t.text == s.textScreenLockPasswordName.getText())
                    lockCaption = i;
                if (t.text == QLatin1String("note"))
                    note = i;
            }
            // The chain also proves that all three were found: with the first at 0 or above, the
            // other two must be greater still and cannot be -1.
            QVERIFY(sshCaption >= 0 && lockCaption > sshCaption && note > lockCaption);
        }
    }
};
using Tests = PaintWidgetInspector::Area<SecurityTests>;

// Qt Test finds the tests by their private slots and pairs a data function with its test by the
// _data ending. A new test therefore needs a slot here, and its table a slot with the matching
// name; without that the static function is never run.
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

KWQ_SCREEN_TEST_MAIN(TestSecurityPages)
#include "tst_securitypages.moc"
