<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo Touch: New version %1 is available!</source>
        <translation>Kelvo Touch: доступна версия %1!</translation>
    </message>
    <message>
        <source>Firmware: New version %1 is available!</source>
        <translation>Прошивка: доступна версия %1!</translation>
    </message>
</context>
</TS>
