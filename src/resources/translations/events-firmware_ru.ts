<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>PID settings update failed!</source>
        <translation>Не удалось обновить настройки PID!</translation>
    </message>
    <message>
        <source>Error: Invalid extruder</source>
        <translation>Ошибка: неверный экструдер</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Firmware update successfully!</source>
        <translation>Прошивка обновлена!</translation>
    </message>
    <message>
        <source>Update Failed: </source>
        <translation>Ошибка обновления: </translation>
    </message>
</context>
</TS>
