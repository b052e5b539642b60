// 選択したチャンネル (選択がなければ先頭のチャンネル) の移動平均を、
// 新しいチャンネルとして元のチャンネルの直後に追加します。
// 平均するデータの数は WINDOW で変えられます。値のないデータは平均に含めません。

const WINDOW = 10;

// values の各位置で、そこまでの WINDOW 個のうち値のあるものの平均 (値のない位置は NaN)。
// 値のないデータは NaN で、NaN だけが自分自身と等しくない (value === value が偽) ことで見分けます。
function movingAverage(values) {
    const window = WINDOW;
    const length = values.length;  // 型付き配列の length は読むのが遅いので一度だけ
    const result = new Float64Array(length);
    let sum = 0;
    let count = 0;
    for (let i = 0; i < length; ++i) {
        const value = values[i];
        if (value === value) {
            sum += value;
            ++count;
        }
        if (i >= window) {
            const old = values[i - window];
            if (old === old) {
                sum -= old;
                --count;
            }
        }
        result[i] = value === value && count > 0 ? sum / count : NaN;
    }
    return result;
}

const targets = [];
const channelCount = app.channelCount;
for (let i = 0; i < channelCount; ++i) {
    if (app.isSelected(i))
        targets.push(i);
}
if (targets.length === 0 && channelCount > 0)
    targets.push(0);

// 後ろのチャンネルから追加するので、前のチャンネルの位置は変わりません。
for (const index of targets.reverse()) {
    const ch = app.channel(index);
    const blocks = [];
    for (let b = 0; b < ch.blockCount; ++b) {
        const block = ch.block(b);
        const values = movingAverage(block.values);
        if (block.interval > 0)
            blocks.push({ start: block.times[0], interval: block.interval, values: values });
        else
            blocks.push({ times: block.times, values: values });
    }
    app.storeChannel({
        serial: ch.serial,
        name: ch.name + " 移動平均(" + WINDOW + ")",
        kind: ch.kind,
        decimals: ch.decimals,
        upperLimit: ch.upperLimit,
        lowerLimit: ch.lowerLimit,
        unit: ch.kind === 1 || ch.kind === 2 ? "" : ch.unit,  // a temperature follows the display unit
        timeDiff: ch.timeDiff,
        blocks: blocks
    }, index + 1);
}
