<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Pause Print</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Stop Print</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Add another job</source>
        <translation>別のジョブを追加</translation>
    </message>
    <message>
        <source>Reprint</source>
        <comment>finishbtn</comment>
        <translation>再印刷</translation>
    </message>
    <message>
        <source>last job</source>
        <comment>finishbtn</comment>
        <translation>前のジョブ</translation>
    </message>
    <message>
        <source>Reprint last job</source>
        <translation>再印刷</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>left</source>
        <translation>残り</translation>
    </message>
    <message>
        <source>Resume Print</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Pausing Print...</source>
        <translation>一時停止中...</translation>
    </message>
    <message>
        <source>Resuming Print...</source>
        <translation>再開中...</translation>
    </message>
    <message>
        <source>Stopping Print...</source>
        <translation>停止中...</translation>
    </message>
    <message>
        <source>Completed at</source>
        <translation>完了時刻</translation>
    </message>
    <message>
        <source>L%1Nozzle temperature</source>
        <translation>左%1ノズル温度</translation>
    </message>
    <message>
        <source>R%1Nozzle temperature</source>
        <translation>右%1ノズル温度</translation>
    </message>
    <message>
        <source>Heatbed temperature</source>
        <translation>ヒートベッド温度</translation>
    </message>
    <message>
        <source>Nozzle temperature</source>
        <translation>ノズル温度</translation>
    </message>
    <message>
        <source>The operation did not complete.</source>
        <translation>操作が完了しませんでした。</translation>
    </message>
    <message>
        <source>The printer did not report it in time.</source>
        <translation>プリンターから時間内に応答がありませんでした。</translation>
    </message>
</context>
</TS>
