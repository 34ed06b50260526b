<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Printer is shutting down</source>
        <translation>Принтер выключается</translation>
    </message>
    <message>
        <source>State: Connected, You can view camera preview by Cutwright.</source>
        <translation>Состояние: подключено, просмотр камеры в Cutwright.</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>Состояние: подключено</translation>
    </message>
    <message>
        <source>You can view camera preview by Cutwright.</source>
        <translation>Просмотр камеры доступен в Cutwright.</translation>
    </message>
    <message>
        <source>You can view camera preview</source>
        <translation>Просмотр камеры доступен</translation>
    </message>
    <message>
        <source>by Cutwright.</source>
        <translation>в Cutwright.</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>Китайский (упрощённый)</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Французский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Японский</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Испанский</translation>
    </message>
    <message>
        <source>Size: %1 MB</source>
        <translation>Размер: %1 МБ</translation>
    </message>
    <message>
        <source>Dump file save failed.</source>
        <translation>Не удалось сохранить файл дампа.</translation>
    </message>
    <message>
        <source>Dump file save completed.</source>
        <translation>Файл дампа сохранён.</translation>
    </message>
    <message>
        <source>Please go to &apos;Temp Task&apos; to continue this task.</source>
        <translation>Продолжите задание в разделе «Врем. задачи».</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Главная</translation>
    </message>
    <message>
        <source>Tune</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Утилиты</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Encountered problem? Press here to enter safe mode.</source>
        <translation>Возникла проблема? Нажмите здесь, чтобы войти в безопасный режим.</translation>
    </message>
    <message>
        <source>Encountered problem?</source>
        <translation>Возникла проблема?</translation>
    </message>
    <message>
        <source>Press here to enter safe mode.</source>
        <translation>Нажмите здесь для безопасного режима.</translation>
    </message>
    <message>
        <source>Task finished! Please take the models off the bed.</source>
        <translation>Задание завершено! Снимите модели со стола.</translation>
    </message>
    <message>
        <source>Task finished!</source>
        <translation>Задание завершено!</translation>
    </message>
    <message>
        <source>Please take the models off the bed.</source>
        <translation>Снимите модели со стола.</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Folder Name</source>
        <translation>Имя папки</translation>
    </message>
    <message>
        <source>Rename Folder</source>
        <translation>Переименовать папку</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>Переименовать файл</translation>
    </message>
    <message>
        <source>L-Nozzle|R-Nozzle|Heatbed</source>
        <translation>Сопло Л|Сопло П|Стол</translation>
    </message>
    <message>
        <source>Nozzle|Heatbed</source>
        <translation>Сопло|Стол</translation>
    </message>
    <message>
        <source>Move Axis  ·  Extrude</source>
        <translation>Перемещение  ·  Экструзия</translation>
    </message>
    <message>
        <source>%1d %2h %3m</source>
        <translation>%1 д %2 ч %3 мин</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation>%1 ч %2 мин</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 мин</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 g</source>
        <translation>%1 г</translation>
    </message>
    <message>
        <source>%1 kg</source>
        <translation>%1 кг</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 КБ/с</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <translation>%1 МБ/с</translation>
    </message>
</context>
</TS>
