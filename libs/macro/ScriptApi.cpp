#include "libs/macro/ScriptApi.h"

namespace vnmacro {

QString ScriptApiSource()
{
    return QStringLiteral(R"JS((function (host) {
    "use strict";

    // A field's text; none for undefined and null.
    function text(value) {
        return value === undefined || value === null ? "" : String(value);
    }

    // A message as alert shows it: any value as its text, nothing for none given.
    function message(value) {
        return value === undefined ? "" : String(value);
    }

    // The bytes of the samples as doubles, for the host to copy at once.
    function doubles(values, name) {
        if (values === undefined || values === null)
            throw new TypeError(name + " is missing");
        // new Float64Array of an array is fast here, Float64Array.from slow; the host copies the
        // bytes, so a whole buffer goes as it is.
        const array = values instanceof Float64Array ? values : new Float64Array(values);
        const buffer = array.buffer;
        if (array.byteOffset === 0 && array.byteLength === buffer.byteLength)
            return buffer;
        return buffer.slice(array.byteOffset, array.byteOffset + array.byteLength);
    }

    function makeBlock(handle, index, info) {
        let data = null;
        function load() {
            if (data === null)
                data = host.blockData(handle, index);
            return data;
        }
        let times = null;
        let values = null;
        return Object.freeze({
            interval: info.interval,
            count: info.count,
            get times() { return times || (times = new Float64Array(load().times)); },
            get values() { return values || (values = new Float64Array(load().values)); },
            sample(i) { return host.sample(handle, index, i); }
        });
    }

    function makeChannel(index, view) {
        const blocks = new Map();
        return Object.freeze({
            index: index,
            serial: view.serial,
            name: view.name,
            kind: view.kind,
            decimals: view.decimals,
            upperLimit: view.upperLimit,
            lowerLimit: view.lowerLimit,
            unit: view.unit,
            scaleExpr: view.scaleExpr,
            timeDiff: view.timeDiff,
            blockCount: view.blockCount,
            block(i) {
                if (!blocks.has(i)) {
                    const info = host.blockInfo(view.handle, i);
                    blocks.set(i, info === null ? null : makeBlock(view.handle, i, info));
                }
                return blocks.get(i);
            }
        });
    }

    function normalBlock(block, i) {
        const name = "blocks[" + i + "]";
        if (block === null || typeof block !== "object")
            throw new TypeError(name + " is not a block");
        const values = doubles(block.values, name + ".values");
        if (block.times !== undefined && block.times !== null)
            return { interval: 0, start: 0, times: doubles(block.times, name + ".times"), values: values };
        return { interval: Number(block.interval), start: Number(block.start === undefined ? 0 : block.start),
                 times: null, values: values };
    }

    const app = Object.freeze({
        get info() { return host.appInfo(); },
        get channelCount() { return host.chCount(); },
        channel(index) {
            const view = host.channel(index);
            return view === null ? null : makeChannel(index, view);
        },
        isSelected(index) { return host.isSelected(index); },
        storeChannel(channel, index) {
            if (channel === null || typeof channel !== "object")
                throw new TypeError("storeChannel needs a channel object");
            const blocks = channel.blocks === undefined ? [] : Array.from(channel.blocks, normalBlock);
            host.storeChannel(index === undefined ? -1 : Number(index), {
                serial: text(channel.serial),
                name: text(channel.name),
                kind: channel.kind === undefined ? 15 : Number(channel.kind),
                decimals: channel.decimals === undefined ? 1 : Number(channel.decimals),
                upperLimit: text(channel.upperLimit),
                lowerLimit: text(channel.lowerLimit),
                unit: text(channel.unit),
                timeDiff: channel.timeDiff === undefined || channel.timeDiff === null ? null : Number(channel.timeDiff),
                blocks: blocks
            });
        },
        deleteChannel(index) { host.deleteChannel(index); }
    });

    return {
        app: app,
        alert(value) { return host.alert(message(value)); },
        confirm(value) { return host.confirm(message(value)) === 1; },
        messageBox(value, caption, buttons, icon) {
            return host.messageBox(message(value), text(caption), buttons === undefined ? 0 : Number(buttons),
                                   icon === undefined ? 0 : Number(icon));
        },
        Buttons: Object.freeze({ OK: 0, OK_CANCEL: 1, YES_NO: 2 }),
        Icon: Object.freeze({ NONE: 0, EXCLAMATION: 1, INFORMATION: 2, QUESTION: 3, ERROR: 4 }),
        Answer: Object.freeze({ OTHER: 0, OK: 1, NO: 2, YES: 3 })
    };
}))JS");
}

}  // namespace vnmacro
