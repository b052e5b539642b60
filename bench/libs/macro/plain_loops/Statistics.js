// The plain loop beside 統計レポート: the selected channels' values summed, the sum in a box.

function sum(values) {
    const length = values.length;
    let total = 0;
    for (let i = 0; i < length; ++i)
        total += values[i];
    return total;
}
let total = 0;
for (let c = 0; c < 4; ++c)
    total += sum(app.channel(c).block(0).values);
messageBox(String(total), "plain loop");
