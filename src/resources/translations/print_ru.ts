<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Local storage</source>
        <translation>Локальная память</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-карта</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>USB-накопитель</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>button_print</comment>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close print panel</comment>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Do you want to delete this model?</source>
        <translation>Удалить эту модель?</translation>
    </message>
    <message>
        <source>Do you want to delete this files or folders?</source>
        <translation>Удалить эти файлы или папки?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копия</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Перенос</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Name specified already exists</source>
        <translation>Такое имя уже существует</translation>
    </message>
    <message>
        <source>Must have at most %1 characters</source>
        <translation>Не более %1 символов</translation>
    </message>
    <message>
        <source>Uploading Queue</source>
        <translation>Очередь загрузки</translation>
    </message>
    <message>
        <source>Temp Task</source>
        <translation>Прерванные задачи</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>История печати</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Загрузки</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>в очереди</translation>
    </message>
    <message>
        <source>Temp</source>
        <comment>temptask</comment>
        <translation>Прерванные</translation>
    </message>
    <message>
        <source>Task</source>
        <comment>temptask</comment>
        <translation>задачи</translation>
    </message>
    <message>
        <source>Dash</source>
        <comment>dashboard</comment>
        <translation>История</translation>
    </message>
    <message>
        <source>board</source>
        <comment>dashboard</comment>
        <translation>печати</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>temptask</comment>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>temptask</comment>
        <translation>Заново</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close summary panel</comment>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Filter by Tag</source>
        <translation>Фильтр по метке</translation>
    </message>
    <message>
        <source>Edit Tag</source>
        <translation>Тег</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>Time Remaining:</source>
        <translation>Осталось:</translation>
    </message>
    <message>
        <source>Progress: %1%</source>
        <translation>Прогресс: %1%</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>Время: %1 / %2</translation>
    </message>
    <message>
        <source>Print Time</source>
        <translation>Время печати</translation>
    </message>
    <message>
        <source>Material Used</source>
        <translation>Материал</translation>
    </message>
    <message>
        <source>File Printed</source>
        <translation>Напечатано</translation>
    </message>
    <message>
        <source>Real Print Time: %1</source>
        <translation>Фактическое время: %1</translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation>+ Тег</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0 Flash Drive is recommended.</source>
        <translation>Рекомендуется флеш-накопитель USB 2.0 с FAT32.</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0</source>
        <translation>Рекомендуется флеш-накопитель</translation>
    </message>
    <message>
        <source>Flash Drive is recommended.</source>
        <translation>USB 2.0 с FAT32.</translation>
    </message>
    <message>
        <source>Files or folders is copying...</source>
        <translation>Копирование файлов или папок...</translation>
    </message>
    <message>
        <source>Files or folders is moving...</source>
        <translation>Перемещение файлов или папок...</translation>
    </message>
    <message>
        <source>Updating firmware...</source>
        <translation>Обновление прошивки...</translation>
    </message>
    <message>
        <source>File name: </source>
        <translation>Имя файла: </translation>
    </message>
    <message>
        <source>Date Modified: %1</source>
        <translation>Изменён: %1</translation>
    </message>
    <message>
        <source>Template: %1</source>
        <translation>Шаблон: %1</translation>
    </message>
    <message>
        <source>Layer height: %1 mm</source>
        <translation>Высота слоя: %1 мм</translation>
    </message>
    <message>
        <source>Shell width: %1 mm</source>
        <translation>Толщина стенки: %1 мм</translation>
    </message>
    <message>
        <source>Shells: %1</source>
        <translation>Стенки: %1</translation>
    </message>
    <message>
        <source>Infill: %1 %</source>
        <translation>Заполнение: %1 %</translation>
    </message>
    <message>
        <source>Infill speed: %1 mm/s</source>
        <translation>Скорость заполнения: %1 мм/с</translation>
    </message>
    <message>
        <source>Estimated print time: </source>
        <translation>Расчётное время: </translation>
    </message>
    <message>
        <source>Estimated filament used: %1 g</source>
        <translation>Расход нити: %1 г</translation>
    </message>
    <message>
        <source>Estimated left filament used: %1 g</source>
        <translation>Левый экструдер: %1 г</translation>
    </message>
    <message>
        <source>Estimated right filament used: %1 g</source>
        <translation>Правый экструдер: %1 г</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>Идёт печать другого файла, подождите.</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>Принтер занят.</translation>
    </message>
    <message>
        <source>Please update firmware when printer is idle.</source>
        <translation>Обновляйте прошивку, когда принтер свободен.</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>Файл печати не существует!</translation>
    </message>
    <message>
        <source>File selected does not end with &quot;.gcode&quot;!</source>
        <translation>Выбранный файл не оканчивается на &quot;.gcode&quot;!</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>File copying is failed!</source>
        <translation>Ошибка копирования!</translation>
    </message>
    <message>
        <source>File moving is failed!</source>
        <translation>Ошибка перемещения!</translation>
    </message>
    <message>
        <source>A folder cannot go into itself.</source>
        <translation>Папку нельзя поместить в неё саму.</translation>
    </message>
    <message>
        <source>File copying is completed!</source>
        <translation>Копирование завершено!</translation>
    </message>
    <message>
        <source>File moving is completed!</source>
        <translation>Перемещение завершено!</translation>
    </message>
    <message>
        <source>Folder name is empty</source>
        <translation>Имя папки пустое</translation>
    </message>
    <message>
        <source>Folder name cannot start with &quot;.&quot;</source>
        <translation>Имя папки не может начинаться с &quot;.&quot;</translation>
    </message>
    <message>
        <source>Name cannot contain &quot;/&quot;</source>
        <translation>Имя не может содержать &quot;/&quot;</translation>
    </message>
    <message>
        <source>Folder specified already exists</source>
        <translation>Такая папка уже существует</translation>
    </message>
    <message>
        <source>Name specified is empty</source>
        <translation>Имя пустое</translation>
    </message>
    <message>
        <source>Cannot rename this folder</source>
        <translation>Не удалось переименовать папку</translation>
    </message>
    <message>
        <source>Cannot rename this file</source>
        <translation>Не удалось переименовать файл</translation>
    </message>
</context>
</TS>
