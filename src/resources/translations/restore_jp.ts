<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo3D Restore</source>
        <translation>Kelvo3D システムの復元</translation>
    </message>
    <message>
        <source>System is restoring factory settings...</source>
        <translation>システムが工場設定を復元しています...</translation>
    </message>
    <message>
        <source>Restore Successfully</source>
        <translation>システムの復元に成功</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>システムの復元に失敗</translation>
    </message>
</context>
</TS>
