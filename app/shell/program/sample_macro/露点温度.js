// 温度チャンネルと湿度チャンネルから露点温度のチャンネルを作ります。
// 選択したチャンネルのうち (選択がなければすべてのチャンネルのうち) 最初の温度と最初の湿度を使い、
// 同じ時刻のデータどうしから計算します (Magnus の式)。

function find(indexes, test) {
    for (const i of indexes) {
        const ch = app.channel(i);
        if (test(ch.kind))
            return ch;
    }
    return null;
}

let indexes = [];
for (let i = 0; i < app.channelCount; ++i) {
    if (app.isSelected(i))
        indexes.push(i);
}
if (indexes.length === 0)
    indexes = Array.from({ length: app.channelCount }, (_, i) => i);

const temperature = find(indexes, (kind) => kind === 1 || kind === 2);
const humidity = find(indexes, (kind) => kind === 3);
if (temperature === null || humidity === null) {
    alert("温度のチャンネルと湿度のチャンネルが必要です。");
} else {
    const fahrenheit = temperature.kind === 2;
    const humidityAt = new Map();
    for (let b = 0; b < humidity.blockCount; ++b) {
        const block = humidity.block(b);
        for (let i = 0; i < block.count; ++i)
            humidityAt.set(block.times[i], block.values[i]);
    }

    const times = [];
    const values = [];
    for (let b = 0; b < temperature.blockCount; ++b) {
        const block = temperature.block(b);
        for (let i = 0; i < block.count; ++i) {
            const rh = humidityAt.get(block.times[i]);
            if (rh === undefined)
                continue;
            const t = fahrenheit ? (block.values[i] - 32) * 5 / 9 : block.values[i];
            const gamma = Math.log(rh / 100) + 17.62 * t / (243.12 + t);
            const dewPoint = 243.12 * gamma / (17.62 - gamma);
            times.push(block.times[i]);
            values.push(fahrenheit ? dewPoint * 9 / 5 + 32 : dewPoint);  // NaN stays NaN
        }
    }
    app.storeChannel({
        serial: temperature.serial,
        name: "露点温度",
        kind: temperature.kind,
        decimals: 1,
        timeDiff: temperature.timeDiff,
        blocks: [{ times: times, values: values }]
    });
}
