// 温度チャンネルと湿度チャンネルから露点温度のチャンネルを作ります。
// 選択したチャンネルのうち (選択がなければすべてのチャンネルのうち) 最初の温度と最初の湿度を使い、
// 同じ時刻のデータどうしから計算します (Magnus の式)。
// 二つのチャンネルのデータは時刻の順に並んでいるので、両方を先頭から同時にたどって同じ時刻を探します。

function find(indexes, test) {
    for (const i of indexes) {
        const ch = app.channel(i);
        if (test(ch.kind))
            return ch;
    }
    return null;
}

// チャンネルの全ブロックの時刻と値を、ブロックの順につなげた型付き配列にします
// (ブロックが一つなら、そのブロックの配列をそのまま使います)。
function samplesOf(ch) {
    if (ch.blockCount === 1)
        return { times: ch.block(0).times, values: ch.block(0).values };
    const blocks = [];
    let count = 0;
    for (let b = 0; b < ch.blockCount; ++b) {
        blocks.push(ch.block(b));
        count += blocks[b].count;
    }
    const times = new Float64Array(count);
    const values = new Float64Array(count);
    let at = 0;
    for (const block of blocks) {
        times.set(block.times, at);
        values.set(block.values, at);
        at += block.count;
    }
    return { times: times, values: values };
}

// 同じ時刻の温度 (°C) と湿度 (%) から露点温度 (°C) を計算し、その時刻と値を返します。
function dewPoints(temperature, humidity, fahrenheit) {
    const tTimes = temperature.times;
    const tValues = temperature.values;
    const hTimes = humidity.times;
    const hValues = humidity.values;
    const tCount = tTimes.length;  // 型付き配列の length は読むのが遅いので一度だけ
    const hCount = hTimes.length;
    const times = new Float64Array(Math.min(tCount, hCount));
    const values = new Float64Array(times.length);
    let n = 0;
    let i = 0;
    let j = 0;
    while (i < tCount && j < hCount) {
        const time = tTimes[i];
        const hTime = hTimes[j];
        if (time < hTime) {
            ++i;
        } else if (time > hTime) {
            ++j;
        } else {
            const t = fahrenheit ? (tValues[i] - 32) * 5 / 9 : tValues[i];
            const gamma = Math.log(hValues[j] / 100) + 17.62 * t / (243.12 + t);
            const dewPoint = 243.12 * gamma / (17.62 - gamma);
            times[n] = time;
            values[n] = fahrenheit ? dewPoint * 9 / 5 + 32 : dewPoint;  // 値のないデータ (NaN) からは NaN
            ++n;
            ++i;
            ++j;
        }
    }
    return { times: times.subarray(0, n), values: values.subarray(0, n) };
}

let indexes = [];
const channelCount = app.channelCount;
for (let i = 0; i < channelCount; ++i) {
    if (app.isSelected(i))
        indexes.push(i);
}
if (indexes.length === 0)
    indexes = Array.from({ length: channelCount }, (_, i) => i);

const temperature = find(indexes, (kind) => kind === 1 || kind === 2);
const humidity = find(indexes, (kind) => kind === 3);
if (temperature === null || humidity === null) {
    alert("温度のチャンネルと湿度のチャンネルが必要です。");
} else {
    const result = dewPoints(samplesOf(temperature), samplesOf(humidity), temperature.kind === 2);
    app.storeChannel({
        serial: temperature.serial,
        name: "露点温度",
        kind: temperature.kind,
        decimals: 1,
        timeDiff: temperature.timeDiff,
        blocks: [{ times: result.times, values: result.values }]
    });
}
