<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>WLAN Error</source>
        <translation>Ошибка WLAN</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>Не удалось подключиться к WLAN</translation>
    </message>
</context>
</TS>
