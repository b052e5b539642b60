/*
 * Holds the JavaScript prelude that each run evaluates once: a function of the native host object
 * that returns the script's globals. These are app, the three dialog functions and the frozen
 * Buttons, Icon and Answer tables. Before calling the host, the prelude checks and normalizes
 * every argument a script passes, throwing TypeError or RangeError with the script's own names
 * such as "blocks[2].start". The native side therefore receives fields of fixed types. Reading is
 * lazy and cached: a channel asks for a block's info once per index, and a block fetches its
 * buffers on the first read of times or values.
 */
#include "libs/macro/ScriptApi.h"

namespace vnmacro {

// Field checks in storeChannel work as follows. whole() returns the default only for a left-out
// value, so an omitted decimals becomes 1, while 1.5 or 10 is a RangeError. limit() keeps a text
// such as "1e3" as it stands but rejects "0x10" by its pattern; a number becomes its String.
// serial() allows up to 8 hexadecimal digits, and "" is accepted. timeDiff reaches the host as
// null both when it is given as null and when it is left out, because whole()'s fallback is null;
// otherwise it is whole milliseconds within one day either way.
QString ScriptApiSource()
{
    // doubles() accepts a Float64Array as it is, converts other typed arrays but not a DataView,
    // and accepts a plain array only if every item is a number. It hands over an ArrayBuffer,
    // slicing when the view covers part of its buffer. For example, four doubles at byteOffset 8
    // of a 64-byte buffer give slice(8, 40). A block with times needs the same byte length as
    // values; without times, both start and interval are required, and interval is at least 1.
    // sample(i) makes its own blockData call, so edits to the arrays from times or values never
    // change what it returns.
    return QStringLiteral(R"JS((function (host) {
    "use strict";

    // The range of times, in milliseconds either side of 1970: what a double holds exactly.
    const TIME_LIMIT = 9007199254740992;
    const DAY = 86400000;

    function missing(value) {
        return value === undefined || value === null;
    }

    // A message as alert shows it: any value as its text, nothing for none given.
    function message(value) {
        return value === undefined ? "" : String(value);
    }

    // A field of texts: left out or null is "".
    function text(value, name) {
        if (missing(value))
            return "";
        if (typeof value !== "string")
            throw new TypeError(name + " must be a text");
        return value;
    }

    // A whole number from low to high; left out is the default.
    function whole(value, name, fallback, low, high) {
        if (value === undefined)
            return fallback;
        if (typeof value !== "number")
            throw new TypeError(name + " must be a number");
        if (!Number.isInteger(value) || value < low || value > high)
            throw new RangeError(name + " must be a whole number from " + low + " to " + high);
        return value;
    }

    // The text of a limit: a finite number, or a text of one; left out, null or "": none.
    function limit(value, name) {
        if (missing(value) || value === "")
            return "";
        if (typeof value === "number") {
            if (!Number.isFinite(value))
                throw new RangeError(name + " must be a finite number");
            return String(value);
        }
        if (typeof value !== "string")
            throw new TypeError(name + " must be a number or a text of one");
        if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(value) || !Number.isFinite(Number(value)))
            throw new RangeError(name + " must be a decimal number, not \"" + value + "\"");
        return value;
    }

    function serial(value) {
        const digits = text(value, "serial");
        if (!/^[0-9A-Fa-f]{0,8}$/.test(digits))
            throw new RangeError("serial must be up to 8 hexadecimal digits, not \"" + digits + "\"");
        return digits;
    }

    // The bytes of the samples as doubles, for the host to copy at once. A typed array holds
    // numbers only; each item of a plain array must be a number.
    function doubles(values, name) {
        if (missing(values))
            throw new TypeError(name + " is missing");
        let array;
        if (values instanceof Float64Array) {
            array = values;
        } else if (ArrayBuffer.isView(values) && !(values instanceof DataView)) {
            array = new Float64Array(values);
        } else if (Array.isArray(values)) {
            const length = values.length;
            for (let i = 0; i < length; ++i) {
                if (typeof values[i] !== "number")
                    throw new TypeError(name + "[" + i + "] must be a number");
            }
            // new Float64Array of an array is fast here, Float64Array.from slow.
            array = new Float64Array(values);
        } else {
            throw new TypeError(name + " must be a Float64Array or an array of numbers");
        }
        // The host copies the bytes, so a whole buffer goes as it is.
        const buffer = array.buffer;
        if (array.byteOffset === 0 && array.byteLength === buffer.byteLength)
            return buffer;
        return buffer.slice(array.byteOffset, array.byteOffset + array.byteLength);
    }

    // A block in the host's form; the host checks the times of the samples.
    function normalBlock(block, i) {
        const name = "blocks[" + i + "]";
        if (block === null || typeof block !== "object")
            throw new TypeError(name + " must be a block object");
        const values = doubles(block.values, name + ".values");
        if (!missing(block.times)) {
            const times = doubles(block.times, name + ".times");
            if (times.byteLength !== values.byteLength)
                throw new RangeError(name + ".times and " + name + ".values differ in length");
            return { interval: 0, start: 0, times: times, values: values };
        }
        for (const key of ["start", "interval"]) {
            if (missing(block[key]))
                throw new TypeError(name + "." + key + " is missing (or give " + name + ".times)");
        }
        return { interval: whole(block.interval, name + ".interval", 0, 1, TIME_LIMIT),
                 start: whole(block.start, name + ".start", 0, -TIME_LIMIT, TIME_LIMIT),
                 times: null, values: values };
    }

    function makeBlock(handle, index, info) {
        let data = null;
        function load() {
            return data || (data = host.blockData(handle, index));
        }
        let times = null;
        let values = null;
        // sample()'s own copy of the block, whatever the script does to the arrays it was given.
        let samples = null;
        return Object.freeze({
            interval: info.interval,
            count: info.count,
            get times() { return times || (times = new Float64Array(load().times)); },
            get values() { return values || (values = new Float64Array(load().values)); },
            sample(i) {
                const k = Number(i);
                if (!Number.isInteger(k) || k < 0 || k >= info.count)
                    throw new RangeError("index out of range");
                if (samples === null) {
                    const buffers = host.blockData(handle, index);
                    samples = { times: new Float64Array(buffers.times), values: new Float64Array(buffers.values) };
                }
                return { time: samples.times[k], value: samples.values[k] };
            }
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
            if (channel.blocks !== undefined && !Array.isArray(channel.blocks))
                throw new TypeError("blocks must be an array of blocks");
            const blocks = channel.blocks === undefined ? [] : Array.from(channel.blocks, normalBlock);
            host.storeChannel(index === undefined ? -1 : Number(index), {
                serial: serial(channel.serial),
                name: text(channel.name, "name"),
                kind: whole(channel.kind, "kind", 15, 1, 15),
                decimals: whole(channel.decimals, "decimals", 1, 0, 9),
                upperLimit: limit(channel.upperLimit, "upperLimit"),
                lowerLimit: limit(channel.lowerLimit, "lowerLimit"),
                unit: text(channel.unit, "unit"),
                timeDiff: channel.timeDiff === null ? null : whole(channel.timeDiff, "timeDiff", null, -DAY, DAY),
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
            return host.messageBox(message(value), missing(caption) ? "" : String(caption),
                                   buttons === undefined ? 0 : Number(buttons),
                                   icon === undefined ? 0 : Number(icon));
        },
        Buttons: Object.freeze({ OK: 0, OK_CANCEL: 1, YES_NO: 2 }),
        Icon: Object.freeze({ NONE: 0, EXCLAMATION: 1, INFORMATION: 2, QUESTION: 3, ERROR: 4 }),
        Answer: Object.freeze({ OTHER: 0, OK: 1, NO: 2, YES: 3 })
    };
}))JS");
}

}  // namespace vnmacro
