<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo3D Restore</source>
        <translation>Kelvo3D Восстановить</translation>
    </message>
    <message>
        <source>System is restoring factory settings...</source>
        <translation>Система восстанавливает заводские настройки...</translation>
    </message>
    <message>
        <source>Restore Successfully</source>
        <translation>Восстановить успешно</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>Не удалось восстановления</translation>
    </message>
</context>
</TS>
