<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>WLAN Error</source>
        <translation>WLANエラー</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>WLAN に接続できませんでした</translation>
    </message>
</context>
</TS>
