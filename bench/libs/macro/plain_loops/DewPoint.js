// The plain loop beside 露点温度: the first temperature and humidity added sample by sample and
// stored at the temperature's times.

function add(a, b) {
    const length = a.length;
    const result = new Float64Array(length);
    for (let i = 0; i < length; ++i)
        result[i] = a[i] + b[i];
    return result;
}
const temperature = app.channel(0).block(0);
const humidity = app.channel(1).block(0);
app.storeChannel({ name: "plain loop", kind: 1,
                   blocks: [{ times: temperature.times, values: add(temperature.values, humidity.values) }] });
