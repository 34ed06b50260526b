<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Pause Print</source>
        <translation>暂停打印</translation>
    </message>
    <message>
        <source>Stop Print</source>
        <translation>停止打印</translation>
    </message>
    <message>
        <source>Add another job</source>
        <translation>添加新任务</translation>
    </message>
    <message>
        <source>Reprint</source>
        <comment>finishbtn</comment>
        <translation>重新打印</translation>
    </message>
    <message>
        <source>last job</source>
        <comment>finishbtn</comment>
        <translation>上一任务</translation>
    </message>
    <message>
        <source>Reprint last job</source>
        <translation>重新打印</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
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
        <source>left</source>
        <translation>剩余</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>继续打印</translation>
    </message>
    <message>
        <source>Pausing Print...</source>
        <translation>正在暂停打印...</translation>
    </message>
    <message>
        <source>Resuming Print...</source>
        <translation>正在继续打印...</translation>
    </message>
    <message>
        <source>Stopping Print...</source>
        <translation>正在停止打印...</translation>
    </message>
    <message>
        <source>Completed at</source>
        <translation>完成时间</translation>
    </message>
    <message>
        <source>L%1Nozzle temperature</source>
        <translation>左%1喷嘴温度</translation>
    </message>
    <message>
        <source>R%1Nozzle temperature</source>
        <translation>右%1喷嘴温度</translation>
    </message>
    <message>
        <source>Heatbed temperature</source>
        <translation>热床温度</translation>
    </message>
    <message>
        <source>Nozzle temperature</source>
        <translation>喷嘴温度</translation>
    </message>
    <message>
        <source>The operation did not complete.</source>
        <translation>操作未完成。</translation>
    </message>
    <message>
        <source>The printer did not report it in time.</source>
        <translation>打印机未及时报告完成。</translation>
    </message>
</context>
</TS>
