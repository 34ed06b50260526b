<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>L</source>
        <translation>左</translation>
    </message>
    <message>
        <source>R</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Load</source>
        <comment>title</comment>
        <translation>进料</translation>
    </message>
    <message>
        <source>Unload</source>
        <comment>title</comment>
        <translation>退料</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>进料</translation>
    </message>
    <message>
        <source>Pre-load</source>
        <translation>预进料</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The motors have been disabled</source>
        <translation>电机已关闭</translation>
    </message>
    <message>
        <source>Do you want to move X/Y axis origin?</source>
        <translation>是否将X/Y轴归零？</translation>
    </message>
    <message>
        <source>Do you want to move Z axis origin?</source>
        <translation>是否将Z轴归零？</translation>
    </message>
    <message>
        <source>Press &quot;OK&quot; button to finish operation.</source>
        <translation>按“确定”结束操作。</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>退料</translation>
    </message>
    <message>
        <source>When hot end reaches target temperature,</source>
        <translation>当喷嘴达到目标温度后，</translation>
    </message>
    <message>
        <source>press &quot;Load&quot; button to continue.</source>
        <translation>请按“进料”继续。</translation>
    </message>
    <message>
        <source>press &quot;Unload&quot; button to continue.</source>
        <translation>请按“退料”继续。</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button</source>
        <translation>按“预进料”按钮</translation>
    </message>
    <message>
        <source>to pre-load filament.</source>
        <translation>预先送入耗材。</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button to pre-load filament.</source>
        <translation>按“预进料”按钮预先送入耗材。</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>正在打印其他文件，请稍候。</translation>
    </message>
    <message>
        <source>Right Extruder</source>
        <translation>右喷头</translation>
    </message>
    <message>
        <source>Left Extruder</source>
        <translation>左喷头</translation>
    </message>
    <message>
        <source>Primary Extruder</source>
        <translation>喷头</translation>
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
        <translation>将耗材送入左喷嘴。</translation>
    </message>
    <message>
        <source>Feed the filament into the nozzle.</source>
        <translation>将耗材送入喷嘴。</translation>
    </message>
    <message>
        <source>Feed the filament into the right nozzle.</source>
        <translation>将耗材送入右喷嘴。</translation>
    </message>
    <message>
        <source>Pull the filament out gently.</source>
        <translation>轻轻拔出耗材。</translation>
    </message>
    <message>
        <source>Corner 1: turn the knob until a sheet of paper just drags.</source>
        <translation>角1：旋转旋钮，直到纸张刚好有阻力。</translation>
    </message>
    <message>
        <source>Corner 2: turn the knob until a sheet of paper just drags.</source>
        <translation>角2：旋转旋钮，直到纸张刚好有阻力。</translation>
    </message>
    <message>
        <source>Corner 3: turn the knob until a sheet of paper just drags.</source>
        <translation>角3：旋转旋钮，直到纸张刚好有阻力。</translation>
    </message>
    <message>
        <source>Corner 4: turn the knob until a sheet of paper just drags.</source>
        <translation>角4：旋转旋钮，直到纸张刚好有阻力。</translation>
    </message>
    <message>
        <source>Centre: check that a sheet of paper just drags.</source>
        <translation>中心：确认纸张刚好有阻力。</translation>
    </message>
    <message>
        <source>10.0mm</source>
        <translation>10.0mm</translation>
    </message>
    <message>
        <source>1.0mm</source>
        <translation>1.0mm</translation>
    </message>
    <message>
        <source>0.1mm</source>
        <translation>0.1mm</translation>
    </message>
</context>
</TS>
