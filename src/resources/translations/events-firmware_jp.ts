<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>PID settings update failed!</source>
        <translation>PID 設定の更新に失敗しました！</translation>
    </message>
    <message>
        <source>Error: Invalid extruder</source>
        <translation>エラー：無効なエクストルーダー</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Firmware update successfully!</source>
        <translation>ファームウェアを更新しました！</translation>
    </message>
    <message>
        <source>Update Failed: </source>
        <translation>更新失敗：</translation>
    </message>
</context>
</TS>
