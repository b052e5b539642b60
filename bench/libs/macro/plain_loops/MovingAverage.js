// The plain loop beside 移動平均: each channel's values copied one by one and stored after it.

function copy(values) {
    const length = values.length;
    const result = new Float64Array(length);
    for (let i = 0; i < length; ++i)
        result[i] = values[i];
    return result;
}
for (let c = 3; c >= 0; --c) {
    const ch = app.channel(c);
    const block = ch.block(0);
    app.storeChannel({ name: ch.name, kind: ch.kind, timeDiff: ch.timeDiff,
                       blocks: [{ start: block.times[0], interval: block.interval, values: copy(block.values) }] }, c + 1);
}
