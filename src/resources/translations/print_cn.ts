<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Local storage</source>
        <translation>本地存储</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD卡</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>U盘</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>button_print</comment>
        <translation>打印</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close print panel</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Do you want to delete this model?</source>
        <translation>确定要删除此模型吗？</translation>
    </message>
    <message>
        <source>Do you want to delete this files or folders?</source>
        <translation>确定要删除这些文件或文件夹吗？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Name specified already exists</source>
        <translation>该名称已存在</translation>
    </message>
    <message>
        <source>Must have at most %1 characters</source>
        <translation>最多%1个字符</translation>
    </message>
    <message>
        <source>Uploading Queue</source>
        <translation>上传队列</translation>
    </message>
    <message>
        <source>Temp Task</source>
        <translation>中断任务</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>仪表盘</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>队列</translation>
    </message>
    <message>
        <source>Temp</source>
        <comment>temptask</comment>
        <translation>中断</translation>
    </message>
    <message>
        <source>Task</source>
        <comment>temptask</comment>
        <translation>任务</translation>
    </message>
    <message>
        <source>Dash</source>
        <comment>dashboard</comment>
        <translation>仪表</translation>
    </message>
    <message>
        <source>board</source>
        <comment>dashboard</comment>
        <translation>盘</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>temptask</comment>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>temptask</comment>
        <translation>重新开始</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close summary panel</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Filter by Tag</source>
        <translation>按标签筛选</translation>
    </message>
    <message>
        <source>Edit Tag</source>
        <translation>编辑标签</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>大小：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Time Remaining:</source>
        <translation>剩余时间：</translation>
    </message>
    <message>
        <source>Progress: %1%</source>
        <translation>进度：%1%</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>打印时间：%1 / %2</translation>
    </message>
    <message>
        <source>Print Time</source>
        <translation>打印时间</translation>
    </message>
    <message>
        <source>Material Used</source>
        <translation>耗材用量</translation>
    </message>
    <message>
        <source>File Printed</source>
        <translation>打印文件数</translation>
    </message>
    <message>
        <source>Real Print Time: %1</source>
        <translation>实际打印时间：%1</translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation>添加标签</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0 Flash Drive is recommended.</source>
        <translation>建议使用FAT32格式的USB 2.0闪存盘。</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0</source>
        <translation>建议使用FAT32格式的</translation>
    </message>
    <message>
        <source>Flash Drive is recommended.</source>
        <translation>USB 2.0闪存盘。</translation>
    </message>
    <message>
        <source>Files or folders is copying...</source>
        <translation>正在复制文件或文件夹...</translation>
    </message>
    <message>
        <source>Files or folders is moving...</source>
        <translation>正在移动文件或文件夹...</translation>
    </message>
    <message>
        <source>Updating firmware...</source>
        <translation>正在更新固件...</translation>
    </message>
    <message>
        <source>File name: </source>
        <translation>文件名：</translation>
    </message>
    <message>
        <source>Date Modified: %1</source>
        <translation>修改日期：%1</translation>
    </message>
    <message>
        <source>Template: %1</source>
        <translation>模板：%1</translation>
    </message>
    <message>
        <source>Layer height: %1 mm</source>
        <translation>层高：%1 mm</translation>
    </message>
    <message>
        <source>Shell width: %1 mm</source>
        <translation>壁厚：%1 mm</translation>
    </message>
    <message>
        <source>Shells: %1</source>
        <translation>壁层数：%1</translation>
    </message>
    <message>
        <source>Infill: %1 %</source>
        <translation>填充：%1 %</translation>
    </message>
    <message>
        <source>Infill speed: %1 mm/s</source>
        <translation>填充速度：%1 mm/s</translation>
    </message>
    <message>
        <source>Estimated print time: </source>
        <translation>预计打印时间：</translation>
    </message>
    <message>
        <source>Estimated filament used: %1 g</source>
        <translation>预计耗材：%1 g</translation>
    </message>
    <message>
        <source>Estimated left filament used: %1 g</source>
        <translation>预计左喷头耗材：%1 g</translation>
    </message>
    <message>
        <source>Estimated right filament used: %1 g</source>
        <translation>预计右喷头耗材：%1 g</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>正在打印其他文件，请稍候。</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>打印机忙。</translation>
    </message>
    <message>
        <source>Please update firmware when printer is idle.</source>
        <translation>请在打印机空闲时更新固件。</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>打印文件不存在！</translation>
    </message>
    <message>
        <source>File selected does not end with &quot;.gcode&quot;!</source>
        <translation>所选文件不是以&quot;.gcode&quot;结尾！</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>File copying is failed!</source>
        <translation>文件复制失败！</translation>
    </message>
    <message>
        <source>File moving is failed!</source>
        <translation>文件移动失败！</translation>
    </message>
    <message>
        <source>A folder cannot go into itself.</source>
        <translation>文件夹不能放入其自身。</translation>
    </message>
    <message>
        <source>File copying is completed!</source>
        <translation>文件复制完成！</translation>
    </message>
    <message>
        <source>File moving is completed!</source>
        <translation>文件移动完成！</translation>
    </message>
    <message>
        <source>Folder name is empty</source>
        <translation>文件夹名称为空</translation>
    </message>
    <message>
        <source>Folder name cannot start with &quot;.&quot;</source>
        <translation>文件夹名称不能以&quot;.&quot;开头</translation>
    </message>
    <message>
        <source>Name cannot contain &quot;/&quot;</source>
        <translation>名称不能包含&quot;/&quot;</translation>
    </message>
    <message>
        <source>Folder specified already exists</source>
        <translation>该文件夹已存在</translation>
    </message>
    <message>
        <source>Name specified is empty</source>
        <translation>名称为空</translation>
    </message>
    <message>
        <source>Cannot rename this folder</source>
        <translation>无法重命名此文件夹</translation>
    </message>
    <message>
        <source>Cannot rename this file</source>
        <translation>无法重命名此文件</translation>
    </message>
</context>
</TS>
