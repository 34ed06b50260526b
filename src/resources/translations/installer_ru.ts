<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>MainWindow</name>
    <message>
        <source>KWQUI_installer</source>
        <translation>KWQUI_installer</translation>
    </message>
</context>
<context>
    <name>PaintWidget</name>
    <message>
        <source>Update to version: %1.%2.%3.%4</source>
        <translation>Обновить до версии: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Current version: %1.%2.%3.%4</source>
        <translation>Текущая версия: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Kelvo3D Updater</source>
        <translation>Kelvo3D Обновить</translation>
    </message>
    <message>
        <source>Software is updating...</source>
        <translation>Обновление программного обеспечения...</translation>
    </message>
    <message>
        <source>Update Successfully</source>
        <translation>ПО успешно обновлено</translation>
    </message>
    <message>
        <source>Update Failed</source>
        <translation>Не удалось обновить</translation>
    </message>
</context>
</TS>
