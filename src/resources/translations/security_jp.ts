<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Do you want to disable statistics collection?</source>
        <translation>統計の収集を停止しますか？</translation>
    </message>
    <message>
        <source>Do you want to enable statistics collection?</source>
        <translation>統計の収集を開始しますか？</translation>
    </message>
    <message>
        <source>The new print statistics will</source>
        <translation>新しい印刷統計は</translation>
    </message>
    <message>
        <source>NOT appear in the Dashboard</source>
        <translation>ダッシュボードに表示されません</translation>
    </message>
    <message>
        <source>appear in the Dashboard</source>
        <translation>ダッシュボードに表示されます</translation>
    </message>
    <message>
        <source>The new print statistics will NOT appear in the Dashboard</source>
        <translation>新しい印刷統計はダッシュボードに表示されません</translation>
    </message>
    <message>
        <source>The new print statistics will appear in the Dashboard</source>
        <translation>新しい印刷統計はダッシュボードに表示されます</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>SSH Password</source>
        <translation>SSH パスワード</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>パスワードが短すぎます</translation>
    </message>
    <message>
        <source>Do you want to clear print statistics?</source>
        <translation>印刷統計を消去しますか？</translation>
    </message>
    <message>
        <source>The print history and statistics</source>
        <translation>ダッシュボードの印刷履歴と</translation>
    </message>
    <message>
        <source>in the Dashboard will be erased.</source>
        <translation>統計は消去されます。</translation>
    </message>
    <message>
        <source>The print history and statistics in the Dashboard will be erased.</source>
        <translation>ダッシュボードの印刷履歴と統計は消去されます。</translation>
    </message>
    <message>
        <source>Do you want to reset</source>
        <translation>リセットしますか：</translation>
    </message>
    <message>
        <source>privacy and security settings?</source>
        <translation>プライバシーとセキュリティの設定</translation>
    </message>
    <message>
        <source>Do you want to reset privacy and security settings?</source>
        <translation>プライバシー設定をリセットしますか？</translation>
    </message>
    <message>
        <source>Do you want to restore factory settings?</source>
        <translation>工場出荷時の設定に戻しますか？</translation>
    </message>
    <message>
        <source>Remove all of your settings,</source>
        <translation>すべての設定、</translation>
    </message>
    <message>
        <source>print files and statistics.</source>
        <translation>印刷ファイル、統計を削除します。</translation>
    </message>
    <message>
        <source>Remove all of your settings, print files and statistics.</source>
        <translation>すべての設定、印刷ファイル、統計を削除します。</translation>
    </message>
    <message>
        <source>Restart your printer to restore factory settings?</source>
        <translation>再起動して工場出荷時の設定に戻しますか？</translation>
    </message>
    <message>
        <source>Printer will restore factory settings</source>
        <translation>再起動後に工場出荷時の</translation>
    </message>
    <message>
        <source>after restarting.</source>
        <translation>設定に戻ります。</translation>
    </message>
    <message>
        <source>Printer will restore factory settings after restarting.</source>
        <translation>再起動後に工場出荷時の設定に戻ります。</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Privacy and Security</source>
        <translation>プライバシーとセキュリティ</translation>
    </message>
    <message>
        <source>Enable Screen Lock</source>
        <translation>画面ロックを有効化</translation>
    </message>
    <message>
        <source>Collect Print Statistics</source>
        <translation>印刷統計を収集</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>Use FastStop</source>
        <translation>FastStop を使用</translation>
    </message>
    <message>
        <source>Use Monitor</source>
        <translation>Monitor を使用</translation>
    </message>
    <message>
        <source>Preheat after</source>
        <translation>復旧後に</translation>
    </message>
    <message>
        <source>print recovery</source>
        <translation>予熱</translation>
    </message>
    <message>
        <source>Preheat after print recovery</source>
        <translation>復旧後に予熱</translation>
    </message>
    <message>
        <source>Clear info</source>
        <translation>情報を消去</translation>
    </message>
    <message>
        <source>after a print completed</source>
        <translation>印刷完了後</translation>
    </message>
    <message>
        <source>Clear info after a print completed</source>
        <translation>印刷完了後に情報を消去</translation>
    </message>
    <message>
        <source>Cool down</source>
        <translation>冷却</translation>
    </message>
    <message>
        <source>after loading or unloading filaments</source>
        <translation>フィラメント交換後</translation>
    </message>
    <message>
        <source>Cool down after loading or unloading filaments</source>
        <translation>フィラメントのロード・アンロード後に冷却</translation>
    </message>
    <message>
        <source>Preheat Temperature</source>
        <translation>予熱温度</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Clear Print Statistics</source>
        <translation>印刷統計を消去</translation>
    </message>
    <message>
        <source>Reset Privacy</source>
        <translation>プライバシーと</translation>
    </message>
    <message>
        <source>and Security Settings</source>
        <translation>セキュリティをリセット</translation>
    </message>
    <message>
        <source>Reset Privacy and Security Settings</source>
        <translation>プライバシーとセキュリティをリセット</translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <translation>工場出荷時に戻す</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>その他の設定</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>ハードウェア</translation>
    </message>
    <message>
        <source>Serial Port Log</source>
        <translation>シリアルログ</translation>
    </message>
    <message>
        <source>SSH password could not be changed.</source>
        <translation>SSH パスワードを変更できませんでした。</translation>
    </message>
    <message>
        <source>SSH password</source>
        <translation>SSH パスワードを</translation>
    </message>
    <message>
        <source>could not be changed.</source>
        <translation>変更できませんでした。</translation>
    </message>
    <message>
        <source>Password is too short!</source>
        <translation>パスワードが短すぎます！</translation>
    </message>
    <message>
        <source>Lock screen after %1 minutes of inactivity.</source>
        <translation>%1分間操作がないと画面をロックします。</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>再起動後に有効です。</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will take effect after restart.</source>
        <translation>「FastStop」は再起動後に有効になります。</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will</source>
        <translation>「FastStop」の設定は</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will take effect after restart.</source>
        <translation>「Monitor」の設定は再起動後に有効になります。</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will</source>
        <translation>「Monitor」の設定は</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will take effect after restart.</source>
        <translation>「UEIP」の設定は再起動後に有効になります。</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will</source>
        <translation>「UEIP」の設定は</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset,</source>
        <translation>プライバシーとセキュリティの設定はリセットされましたが、</translation>
    </message>
    <message>
        <source>but the SSH password could not be locked.</source>
        <translation>SSH パスワードはロックできませんでした。</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset.</source>
        <translation>プライバシーとセキュリティの設定はリセットされました。</translation>
    </message>
    <message>
        <source>Privacy and security settings</source>
        <translation>プライバシーとセキュリティの設定は</translation>
    </message>
    <message>
        <source>have been reset.</source>
        <translation>リセットされました。</translation>
    </message>
    <message>
        <source>Printer cannot restore factory settings.</source>
        <translation>工場出荷時の設定に戻せません。</translation>
    </message>
    <message>
        <source>Clearing print statistics...</source>
        <translation>印刷統計を消去しています...</translation>
    </message>
    <message>
        <source>Print statistics were not cleared in time.</source>
        <translation>印刷統計を時間内に消去できませんでした。</translation>
    </message>
    <message>
        <source>Print statistics were not</source>
        <translation>印刷統計を時間内に</translation>
    </message>
    <message>
        <source>cleared in time.</source>
        <translation>消去できませんでした。</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>プリンターは使用中です。</translation>
    </message>
    <message>
        <source>Please clear print statistics when printer is idle.</source>
        <translation>プリンターの待機中に印刷統計を消去してください。</translation>
    </message>
    <message>
        <source>Please restore factory settings when printer is idle.</source>
        <translation>プリンターの待機中に工場出荷時の設定に戻してください。</translation>
    </message>
    <message>
        <source>Preheat function will be disabled</source>
        <translation>予熱機能は無効になります</translation>
    </message>
    <message>
        <source>if the target temperature is lower than %1</source>
        <translation>目標温度が %1 未満の場合</translation>
    </message>
</context>
</TS>
