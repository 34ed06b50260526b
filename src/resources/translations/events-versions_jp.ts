<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo Touch: New version %1 is available!</source>
        <translation>Kelvo Touch：新バージョン %1 があります！</translation>
    </message>
    <message>
        <source>Firmware: New version %1 is available!</source>
        <translation>ファームウェア：新バージョン %1 があります！</translation>
    </message>
</context>
</TS>
