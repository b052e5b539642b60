// チャンネルごとに削除するかどうかを確認し、OK を選んだチャンネルを削除します。
// 元に戻す (Ctrl+Z) で、削除したチャンネルをまとめて戻せます。

for (let i = app.channelCount - 1; i >= 0; --i) {
    const ch = app.channel(i);
    if (confirm("チャンネル「" + ch.name + "」を削除しますか？"))
        app.deleteChannel(i);
}
