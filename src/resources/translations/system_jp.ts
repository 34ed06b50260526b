<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>current task</source>
        <comment>lossbtn</comment>
        <translation>現在のタスク</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>lossbtn</comment>
        <translation>再開</translation>
    </message>
    <message>
        <source>Recover current task</source>
        <translation>現在のタスクを再開</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>lossbtn</comment>
        <translation>最初から</translation>
    </message>
    <message>
        <source>Restart current task</source>
        <translation>最初から再開</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>lossbtn</comment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Cancel current task</source>
        <translation>タスクを中止</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please check hardware and retry.</source>
        <translation>ハードウェアを確認して再試行してください。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>ボードエラー！</translation>
    </message>
    <message>
        <source>Please check hardware and restart.</source>
        <translation>ハードウェアを確認して再起動してください。</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation>パスワードを作成</translation>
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
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation>色テスト</translation>
    </message>
    <message>
        <source>Touch Test</source>
        <translation>タッチテスト</translation>
    </message>
    <message>
        <source>WiFi Test</source>
        <translation>WiFiテスト</translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation>有線LANテスト</translation>
    </message>
    <message>
        <source>USB Test</source>
        <translation>USBテスト</translation>
    </message>
    <message>
        <source>SD Card Test</source>
        <translation>SDカードテスト</translation>
    </message>
    <message>
        <source>Please do not operate until screen is black</source>
        <translation>画面が消えるまで操作しないでください</translation>
    </message>
    <message>
        <source>Current File: %1</source>
        <translation>ファイル：%1</translation>
    </message>
    <message>
        <source>Print Progress: %1 %</source>
        <translation>進捗：%1 %</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>印刷時間：%1 / %2</translation>
    </message>
    <message>
        <source>Print Height: %1 %</source>
        <translation>高さ：%1 %</translation>
    </message>
    <message>
        <source>We encountered a power loss during last build!</source>
        <translation>前回の印刷中に停電しました！</translation>
    </message>
    <message>
        <source>We encountered a serial error during last build!</source>
        <translation>前回の印刷中に通信エラー！</translation>
    </message>
    <message>
        <source>We encountered a file error during last build!</source>
        <translation>前回の印刷中にファイルエラー！</translation>
    </message>
    <message>
        <source>You can choose one operation from below.</source>
        <translation>以下から操作を選んでください。</translation>
    </message>
    <message>
        <source>during last build!</source>
        <translation>前回の印刷中！</translation>
    </message>
    <message>
        <source>We encountered a power loss</source>
        <translation>停電しました</translation>
    </message>
    <message>
        <source>We encountered a serial error</source>
        <translation>通信エラー</translation>
    </message>
    <message>
        <source>We encountered a file error</source>
        <translation>ファイルエラー</translation>
    </message>
    <message>
        <source>You can choose one operation</source>
        <translation>操作を</translation>
    </message>
    <message>
        <source>from below.</source>
        <translation>選んでください。</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>キャリブレーション</translation>
    </message>
    <message>
        <source>Connecting to serial port...</source>
        <translation>シリアルポートに接続中…</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Kelvo Touch リリースノート</translation>
    </message>
    <message>
        <source>Firmware Release Notes</source>
        <translation>ファームウェアのリリースノート</translation>
    </message>
    <message>
        <source>New Message</source>
        <translation>新しいメッセージ</translation>
    </message>
    <message>
        <source>Preparing to print...</source>
        <translation>印刷の準備中…</translation>
    </message>
    <message>
        <source>Loading print file...</source>
        <translation>ファイルを読み込み中…</translation>
    </message>
    <message>
        <source>Touch anywhere to unlock</source>
        <translation>画面に触れてロック解除</translation>
    </message>
    <message>
        <source>L-Nozzle temp.</source>
        <translation>左ノズル温度</translation>
    </message>
    <message>
        <source>Nozzle temp.</source>
        <translation>ノズル温度</translation>
    </message>
    <message>
        <source>R-Nozzle temp.</source>
        <translation>右ノズル温度</translation>
    </message>
    <message>
        <source>Heatbed temp.</source>
        <translation>ベッド温度</translation>
    </message>
    <message>
        <source>L-Nozzle Temp.</source>
        <translation>左ノズル</translation>
    </message>
    <message>
        <source>R-Nozzle Temp.</source>
        <translation>右ノズル</translation>
    </message>
    <message>
        <source>Nozzle Temp.</source>
        <translation>ノズル</translation>
    </message>
    <message>
        <source>Heatbed Temp.</source>
        <translation>ベッド</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>進捗</translation>
    </message>
    <message>
        <source>Time Est.</source>
        <translation>残り時間</translation>
    </message>
    <message>
        <source>Export log files to external storage</source>
        <translation>ログを外部ストレージへ</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>USBメモリ</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SDカード</translation>
    </message>
    <message>
        <source>Invalid Password!</source>
        <translation>パスワードが違います！</translation>
    </message>
    <message>
        <source>Printer is about to restart</source>
        <translation>プリンターを再起動します</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>SD Card is not detected!</source>
        <translation>SDカードが見つかりません！</translation>
    </message>
    <message>
        <source>This target directory could not be written!</source>
        <translation>保存先に書き込めません！</translation>
    </message>
    <message>
        <source>This log file could not be saved!</source>
        <translation>ログを保存できません！</translation>
    </message>
    <message>
        <source>The log file could not be buffered!</source>
        <translation>ログを読み戻せません！</translation>
    </message>
    <message>
        <source>The log file was saved successfully!</source>
        <translation>ログを保存しました！</translation>
    </message>
</context>
</TS>
