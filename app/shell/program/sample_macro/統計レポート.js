// 選択したチャンネルの件数・最小・最大・平均をメッセージボックスに表示します。
// チャンネル一覧でチャンネルを選択してから実行してください。

const lines = [];
for (let i = 0; i < app.channelCount; ++i) {
    if (!app.isSelected(i))
        continue;
    const ch = app.channel(i);
    let count = 0;
    let sum = 0;
    let min = Infinity;
    let max = -Infinity;
    for (let b = 0; b < ch.blockCount; ++b) {
        for (const value of ch.block(b).values) {
            if (Number.isNaN(value))
                continue;
            ++count;
            sum += value;
            min = Math.min(min, value);
            max = Math.max(max, value);
        }
    }
    if (count === 0) {
        lines.push(ch.name + ": データなし");
        continue;
    }
    const text = (value) => value.toFixed(ch.decimals) + (ch.unit ? " " + ch.unit : "");
    lines.push(ch.name + ": " + count + " 件  最小 " + text(min) + "  最大 " + text(max) +
               "  平均 " + text(sum / count));
}

if (lines.length === 0)
    messageBox("チャンネル一覧でチャンネルを選択してください。", "統計レポート", Buttons.OK, Icon.EXCLAMATION);
else
    messageBox(lines.join("\n"), "統計レポート", Buttons.OK, Icon.INFORMATION);
