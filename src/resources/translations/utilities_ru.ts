<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>L</source>
        <translation>Л</translation>
    </message>
    <message>
        <source>R</source>
        <translation>П</translation>
    </message>
    <message>
        <source>Load</source>
        <comment>title</comment>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Unload</source>
        <comment>title</comment>
        <translation>Выгрузка</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Pre-load</source>
        <translation>Подача</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The motors have been disabled</source>
        <translation>Моторы отключены</translation>
    </message>
    <message>
        <source>Do you want to move X/Y axis origin?</source>
        <translation>Переместить оси X/Y в начало?</translation>
    </message>
    <message>
        <source>Do you want to move Z axis origin?</source>
        <translation>Переместить ось Z в начало?</translation>
    </message>
    <message>
        <source>Press &quot;OK&quot; button to finish operation.</source>
        <translation>Нажмите «ОК», чтобы завершить.</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>Выгрузить</translation>
    </message>
    <message>
        <source>When hot end reaches target temperature,</source>
        <translation>Когда сопло нагреется до заданной температуры,</translation>
    </message>
    <message>
        <source>press &quot;Load&quot; button to continue.</source>
        <translation>нажмите «Загрузить», чтобы продолжить.</translation>
    </message>
    <message>
        <source>press &quot;Unload&quot; button to continue.</source>
        <translation>нажмите «Выгрузить», чтобы продолжить.</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button</source>
        <translation>Нажмите «Подача»,</translation>
    </message>
    <message>
        <source>to pre-load filament.</source>
        <translation>чтобы подать филамент.</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button to pre-load filament.</source>
        <translation>Нажмите «Подача», чтобы подать филамент.</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>Идёт печать другого файла, подождите.</translation>
    </message>
    <message>
        <source>Right Extruder</source>
        <translation>Правый экструдер</translation>
    </message>
    <message>
        <source>Left Extruder</source>
        <translation>Левый экструдер</translation>
    </message>
    <message>
        <source>Primary Extruder</source>
        <translation>Экструдер</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Feed the filament into the left nozzle.</source>
        <translation>Вставьте филамент в левое сопло.</translation>
    </message>
    <message>
        <source>Feed the filament into the nozzle.</source>
        <translation>Вставьте филамент в сопло.</translation>
    </message>
    <message>
        <source>Feed the filament into the right nozzle.</source>
        <translation>Вставьте филамент в правое сопло.</translation>
    </message>
    <message>
        <source>Pull the filament out gently.</source>
        <translation>Аккуратно вытяните филамент.</translation>
    </message>
    <message>
        <source>Corner 1: turn the knob until a sheet of paper just drags.</source>
        <translation>Угол 1: вращайте винт, пока бумага не начнёт цепляться.</translation>
    </message>
    <message>
        <source>Corner 2: turn the knob until a sheet of paper just drags.</source>
        <translation>Угол 2: вращайте винт, пока бумага не начнёт цепляться.</translation>
    </message>
    <message>
        <source>Corner 3: turn the knob until a sheet of paper just drags.</source>
        <translation>Угол 3: вращайте винт, пока бумага не начнёт цепляться.</translation>
    </message>
    <message>
        <source>Corner 4: turn the knob until a sheet of paper just drags.</source>
        <translation>Угол 4: вращайте винт, пока бумага не начнёт цепляться.</translation>
    </message>
    <message>
        <source>Centre: check that a sheet of paper just drags.</source>
        <translation>Центр: проверьте, что бумага слегка цепляется.</translation>
    </message>
    <message>
        <source>10.0mm</source>
        <translation>10.0мм</translation>
    </message>
    <message>
        <source>1.0mm</source>
        <translation>1.0мм</translation>
    </message>
    <message>
        <source>0.1mm</source>
        <translation>0.1мм</translation>
    </message>
</context>
</TS>
