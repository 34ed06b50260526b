<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>current task</source>
        <comment>lossbtn</comment>
        <translation>текущую задачу</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>lossbtn</comment>
        <translation>Возобновить</translation>
    </message>
    <message>
        <source>Recover current task</source>
        <translation>Возобновить текущую задачу</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>lossbtn</comment>
        <translation>Начать заново</translation>
    </message>
    <message>
        <source>Restart current task</source>
        <translation>Начать текущую задачу заново</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>lossbtn</comment>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Cancel current task</source>
        <translation>Отменить текущую задачу</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please check hardware and retry.</source>
        <translation>Проверьте оборудование и повторите.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>Ошибка платы!</translation>
    </message>
    <message>
        <source>Please check hardware and restart.</source>
        <translation>Проверьте оборудование и перезапустите.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation>Создать пароль</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>Слишком короткий пароль</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation>Тест цвета</translation>
    </message>
    <message>
        <source>Touch Test</source>
        <translation>Тест касания</translation>
    </message>
    <message>
        <source>WiFi Test</source>
        <translation>Тест WiFi</translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation>Тест Ethernet</translation>
    </message>
    <message>
        <source>USB Test</source>
        <translation>Тест USB</translation>
    </message>
    <message>
        <source>SD Card Test</source>
        <translation>Тест SD-карты</translation>
    </message>
    <message>
        <source>Please do not operate until screen is black</source>
        <translation>Не трогайте экран, пока он не погаснет</translation>
    </message>
    <message>
        <source>Current File: %1</source>
        <translation>Файл: %1</translation>
    </message>
    <message>
        <source>Print Progress: %1 %</source>
        <translation>Прогресс: %1 %</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>Время: %1 / %2</translation>
    </message>
    <message>
        <source>Print Height: %1 %</source>
        <translation>Высота: %1 %</translation>
    </message>
    <message>
        <source>We encountered a power loss during last build!</source>
        <translation>Сбой питания при печати!</translation>
    </message>
    <message>
        <source>We encountered a serial error during last build!</source>
        <translation>Ошибка связи при печати!</translation>
    </message>
    <message>
        <source>We encountered a file error during last build!</source>
        <translation>Ошибка файла при печати!</translation>
    </message>
    <message>
        <source>You can choose one operation from below.</source>
        <translation>Выберите действие ниже.</translation>
    </message>
    <message>
        <source>during last build!</source>
        <translation>при последней печати!</translation>
    </message>
    <message>
        <source>We encountered a power loss</source>
        <translation>Сбой питания</translation>
    </message>
    <message>
        <source>We encountered a serial error</source>
        <translation>Ошибка связи</translation>
    </message>
    <message>
        <source>We encountered a file error</source>
        <translation>Ошибка файла</translation>
    </message>
    <message>
        <source>You can choose one operation</source>
        <translation>Выберите действие</translation>
    </message>
    <message>
        <source>from below.</source>
        <translation>ниже.</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Connecting to serial port...</source>
        <translation>Подключение к порту…</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Примечания к выпуску Kelvo Touch</translation>
    </message>
    <message>
        <source>Firmware Release Notes</source>
        <translation>Что нового в прошивке</translation>
    </message>
    <message>
        <source>New Message</source>
        <translation>Новое сообщение</translation>
    </message>
    <message>
        <source>Preparing to print...</source>
        <translation>Подготовка к печати…</translation>
    </message>
    <message>
        <source>Loading print file...</source>
        <translation>Загрузка файла…</translation>
    </message>
    <message>
        <source>Touch anywhere to unlock</source>
        <translation>Коснитесь экрана для разблокировки</translation>
    </message>
    <message>
        <source>L-Nozzle temp.</source>
        <translation>Левое сопло</translation>
    </message>
    <message>
        <source>Nozzle temp.</source>
        <translation>Сопло</translation>
    </message>
    <message>
        <source>R-Nozzle temp.</source>
        <translation>Правое сопло</translation>
    </message>
    <message>
        <source>Heatbed temp.</source>
        <translation>Стол</translation>
    </message>
    <message>
        <source>L-Nozzle Temp.</source>
        <translation>Лев. сопло</translation>
    </message>
    <message>
        <source>R-Nozzle Temp.</source>
        <translation>Прав. сопло</translation>
    </message>
    <message>
        <source>Nozzle Temp.</source>
        <translation>Сопло</translation>
    </message>
    <message>
        <source>Heatbed Temp.</source>
        <translation>Стол</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Прогресс</translation>
    </message>
    <message>
        <source>Time Est.</source>
        <translation>Осталось</translation>
    </message>
    <message>
        <source>Export log files to external storage</source>
        <translation>Экспорт журнала на носитель</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>USB-накопитель</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD-карта</translation>
    </message>
    <message>
        <source>Invalid Password!</source>
        <translation>Неверный пароль!</translation>
    </message>
    <message>
        <source>Printer is about to restart</source>
        <translation>Принтер перезапускается</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>SD Card is not detected!</source>
        <translation>SD-карта не найдена!</translation>
    </message>
    <message>
        <source>This target directory could not be written!</source>
        <translation>Не удалось записать в папку!</translation>
    </message>
    <message>
        <source>This log file could not be saved!</source>
        <translation>Не удалось сохранить журнал!</translation>
    </message>
    <message>
        <source>The log file could not be buffered!</source>
        <translation>Журнал не читается после записи!</translation>
    </message>
    <message>
        <source>The log file was saved successfully!</source>
        <translation>Журнал сохранён!</translation>
    </message>
</context>
</TS>
