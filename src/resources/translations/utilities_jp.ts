<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
        <translation>装填</translation>
    </message>
    <message>
        <source>Unload</source>
        <comment>title</comment>
        <translation>取り出し</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>装填</translation>
    </message>
    <message>
        <source>Pre-load</source>
        <translation>予備送り</translation>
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
        <source>The motors have been disabled</source>
        <translation>モーターを無効にしました</translation>
    </message>
    <message>
        <source>Do you want to move X/Y axis origin?</source>
        <translation>X/Y軸を原点に戻しますか？</translation>
    </message>
    <message>
        <source>Do you want to move Z axis origin?</source>
        <translation>Z軸を原点に戻しますか？</translation>
    </message>
    <message>
        <source>Press &quot;OK&quot; button to finish operation.</source>
        <translation>「OK」を押すと終了します。</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>取り出し</translation>
    </message>
    <message>
        <source>When hot end reaches target temperature,</source>
        <translation>ノズルが目標温度に達したら、</translation>
    </message>
    <message>
        <source>press &quot;Load&quot; button to continue.</source>
        <translation>「装填」を押して続けてください。</translation>
    </message>
    <message>
        <source>press &quot;Unload&quot; button to continue.</source>
        <translation>「取り出し」を押して続けてください。</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button</source>
        <translation>「予備送り」を押すと</translation>
    </message>
    <message>
        <source>to pre-load filament.</source>
        <translation>フィラメントを予備送りします。</translation>
    </message>
    <message>
        <source>Press &quot;Pre-load&quot; button to pre-load filament.</source>
        <translation>「予備送り」を押すとフィラメントを予備送りします。</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>別のファイルを印刷中です。お待ちください。</translation>
    </message>
    <message>
        <source>Right Extruder</source>
        <translation>右エクストルーダー</translation>
    </message>
    <message>
        <source>Left Extruder</source>
        <translation>左エクストルーダー</translation>
    </message>
    <message>
        <source>Primary Extruder</source>
        <translation>エクストルーダー</translation>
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
        <translation>フィラメントを左ノズルに挿入します。</translation>
    </message>
    <message>
        <source>Feed the filament into the nozzle.</source>
        <translation>フィラメントをノズルに挿入します。</translation>
    </message>
    <message>
        <source>Feed the filament into the right nozzle.</source>
        <translation>フィラメントを右ノズルに挿入します。</translation>
    </message>
    <message>
        <source>Pull the filament out gently.</source>
        <translation>フィラメントをゆっくり引き抜きます。</translation>
    </message>
    <message>
        <source>Corner 1: turn the knob until a sheet of paper just drags.</source>
        <translation>角1：紙がわずかに引っかかるまでつまみを回します。</translation>
    </message>
    <message>
        <source>Corner 2: turn the knob until a sheet of paper just drags.</source>
        <translation>角2：紙がわずかに引っかかるまでつまみを回します。</translation>
    </message>
    <message>
        <source>Corner 3: turn the knob until a sheet of paper just drags.</source>
        <translation>角3：紙がわずかに引っかかるまでつまみを回します。</translation>
    </message>
    <message>
        <source>Corner 4: turn the knob until a sheet of paper just drags.</source>
        <translation>角4：紙がわずかに引っかかるまでつまみを回します。</translation>
    </message>
    <message>
        <source>Centre: check that a sheet of paper just drags.</source>
        <translation>中央：紙がわずかに引っかかることを確認します。</translation>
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
