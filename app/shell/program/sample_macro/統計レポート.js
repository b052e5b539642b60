// 選択したチャンネルの件数・最小・最大・平均をメッセージボックスに表示します。
// チャンネル一覧でチャンネルを選択してから実行してください。

// values (型付き配列) のうち値のあるデータを summary に足し込みます。
// 値のないデータは NaN で、NaN だけが自分自身と等しくない (value !== value が真) ことで見分けます。
function addValues(summary, values) {
    const length = values.length;  // 型付き配列の length は読むのが遅いので一度だけ
    let count = summary.count;
    let sum = summary.sum;
    let min = summary.min;
    let max = summary.max;
    for (let i = 0; i < length; ++i) {
        const value = values[i];
        if (value !== value)
            continue;
        ++count;
        sum += value;
        if (value < min)
            min = value;
        if (value > max)
            max = value;
    }
    summary.count = count;
    summary.sum = sum;
    summary.min = min;
    summary.max = max;
}

const lines = [];
const channelCount = app.channelCount;
for (let i = 0; i < channelCount; ++i) {
    if (!app.isSelected(i))
        continue;
    const ch = app.channel(i);
    const summary = { count: 0, sum: 0, min: Infinity, max: -Infinity };
    for (let b = 0; b < ch.blockCount; ++b)
        addValues(summary, ch.block(b).values);
    if (summary.count === 0) {
        lines.push(ch.name + ": データなし");
        continue;
    }
    const text = (value) => value.toFixed(ch.decimals) + (ch.unit ? " " + ch.unit : "");
    lines.push(ch.name + ": " + summary.count + " 件  最小 " + text(summary.min) + "  最大 " + text(summary.max) +
               "  平均 " + text(summary.sum / summary.count));
}

if (lines.length === 0)
    messageBox("チャンネル一覧でチャンネルを選択してください。", "統計レポート", Buttons.OK, Icon.EXCLAMATION);
else
    messageBox(lines.join("\n"), "統計レポート", Buttons.OK, Icon.INFORMATION);
