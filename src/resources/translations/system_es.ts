<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PaintWidget</name>
    <message>
        <source>current task</source>
        <comment>lossbtn</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>lossbtn</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover current task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>lossbtn</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart current task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>lossbtn</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel current task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check hardware and retry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check hardware and restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touch Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD Card Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please do not operate until screen is black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current File: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Progress: %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Height: %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We encountered a power loss during last build!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We encountered a serial error during last build!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We encountered a file error during last build!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can choose one operation from below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>during last build!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We encountered a power loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We encountered a serial error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We encountered a file error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can choose one operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to serial port...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Release Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing to print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading print file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touch anywhere to unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L-Nozzle temp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nozzle temp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R-Nozzle temp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heatbed temp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L-Nozzle Temp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R-Nozzle Temp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nozzle Temp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heatbed Temp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Est.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export log files to external storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Password!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer is about to restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD Card is not detected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This target directory could not be written!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This log file could not be saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log file could not be buffered!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log file was saved successfully!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
