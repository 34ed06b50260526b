<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial port not found!</source>
        <translation>シリアルポートが見つかりません！</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>プリンターは使用中です。</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>印刷ファイルが存在しません！</translation>
    </message>
    <message>
        <source>Print file is not readable!</source>
        <translation>印刷ファイルを読み込めません！</translation>
    </message>
    <message>
        <source>Invalid print file!</source>
        <translation>無効な印刷ファイルです！</translation>
    </message>
    <message>
        <source>File is empty!</source>
        <translation>ファイルが空です！</translation>
    </message>
    <message>
        <source>Serial port is not open!</source>
        <translation>シリアルポートが開いていません！</translation>
    </message>
    <message>
        <source>File invalid!</source>
        <translation>ファイルが無効です！</translation>
    </message>
    <message>
        <source>File reset error!</source>
        <translation>ファイルのリセットエラー！</translation>
    </message>
    <message>
        <source>File invalid during printing restart!</source>
        <translation>印刷の再開始時にファイルが無効です！</translation>
    </message>
    <message>
        <source>File reset error during printing restart!</source>
        <translation>印刷の再開始時にファイルのリセットエラー！</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>ネットワークエラー：%1</translation>
    </message>
    <message>
        <source>File error: %1</source>
        <translation>ファイルエラー：%1</translation>
    </message>
    <message>
        <source>KWQUI</source>
        <translation>KWQUI</translation>
    </message>
</context>
<context>
    <name>PaintWidget</name>
    <message>
        <source>Board disconnected</source>
        <translation>ボードが切断されました</translation>
    </message>
    <message>
        <source>Board port not found</source>
        <translation>ポートが見つかりません</translation>
    </message>
    <message>
        <source>Cannot open port</source>
        <translation>ポートを開けません</translation>
    </message>
    <message>
        <source>Board does not answer</source>
        <translation>ボードが応答しません</translation>
    </message>
    <message>
        <source>No acknowledgement</source>
        <translation>受信確認がありません</translation>
    </message>
    <message>
        <source>Board restarted</source>
        <translation>ボードが再起動しました</translation>
    </message>
    <message>
        <source>Serial error: %1.</source>
        <translation>シリアルエラー：%1。</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>ボードエラー！</translation>
    </message>
    <message>
        <source>Board error: %1</source>
        <translation>ボードエラー：%1</translation>
    </message>
    <message>
        <source>File trouble within resending!</source>
        <translation>再送信中にファイルの問題が発生しました！</translation>
    </message>
    <message>
        <source>File trouble!</source>
        <translation>ファイルの問題が発生しました！</translation>
    </message>
    <message>
        <source>Printer is shutting down</source>
        <translation>プリンターをシャットダウンしています</translation>
    </message>
</context>
</TS>
