// The conversion core, compiled to WebAssembly (tamsel.wasm), behind a small JavaScript face.
// Texts go in and out as UTF-8 through the module's linear memory (src/wasm/exports.cpp); the
// formats and the operations come from the module's own tables, so the page keeps no list of
// its own.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The few WASI calls the C library may make. The core does no I/O: writes go to the console
// (an abort's message), everything else reports "not supported".
function wasiImports(getMemory) {
  const ENOSYS = 52;
  const imports = {
    fd_write(fd, iovs, count, written) {
      const view = new DataView(getMemory().buffer);
      let text = '';
      let total = 0;
      for (let i = 0; i < count; i++) {
        const base = view.getUint32(iovs + 8 * i, true);
        const length = view.getUint32(iovs + 8 * i + 4, true);
        text += decoder.decode(new Uint8Array(getMemory().buffer, base, length));
        total += length;
      }
      if (text) console.error(text);
      view.setUint32(written, total, true);
      return 0;
    },
    environ_sizes_get(count, size) {
      const view = new DataView(getMemory().buffer);
      view.setUint32(count, 0, true);
      view.setUint32(size, 0, true);
      return 0;
    },
    environ_get: () => 0,
    args_sizes_get(count, size) {
      return imports.environ_sizes_get(count, size);
    },
    args_get: () => 0,
    proc_exit(code) {
      throw new Error(`the core stopped (exit ${code})`);
    },
  };
  // Any other import of the module answers "not supported".
  return new Proxy(imports, { get: (target, name) => target[name] ?? (() => ENOSYS) });
}

export class Core {
  // `source`: a compiled WebAssembly.Module, a Response or the module's bytes, or a promise
  // of one of them.
  static async load(source) {
    let memory;
    const importObject = { wasi_snapshot_preview1: wasiImports(() => memory) };
    const resolved = await source;
    let instance;
    if (resolved instanceof WebAssembly.Module) {
      instance = await WebAssembly.instantiate(resolved, importObject);
    } else {
      ({ instance } =
        resolved instanceof Response
          ? await WebAssembly.instantiateStreaming(resolved, importObject)
          : await WebAssembly.instantiate(resolved, importObject));
    }
    memory = instance.exports.memory;
    instance.exports._initialize?.();
    return new Core(instance.exports);
  }

  constructor(exports) {
    this.exports = exports;
    this.operations = new Map();
    for (let i = 0; i < exports.qorv_operation_count(); i++) {
      this.operations.set(this.#cString(exports.qorv_operation_name(i)), i);
    }
    this.formats = [];
    for (let i = 0; i < exports.qorv_format_count(); i++) {
      this.formats.push({
        index: i,
        name: this.#cString(exports.qorv_format_name(i)),
        shortName: this.#cString(exports.qorv_format_short_name(i)),
        byteCount: exports.qorv_format_byte_count(i),
        totalBits: exports.qorv_format_total_bits(i),
        exponentBits: exports.qorv_format_exponent_bits(i),
        fractionBits: exports.qorv_format_fraction_bits(i),
        integerBit: exports.qorv_format_integer_bit(i) === 1,
      });
    }
    // "DCBA" (x86 memory order), "ABCD", ...: an operation's byte order is its index here.
    this.byteOrders = [];
    for (let i = 0; i < exports.qorv_byte_order_count(); i++) {
      this.byteOrders.push(this.#cString(exports.qorv_byte_order_name(i)));
    }
    for (const format of this.formats) {
      format.reasonName = this.run('reasonName', format, '').text;
    }
  }

  format(name) {
    return this.formats.find((f) => f.name === name || f.shortName === name);
  }

  // Runs a named operation (src/wasm/operations.cpp) on `text`:
  // { status: 'text' | 'nothing' | 'refused', text }.
  run(operation, format, text, arg = 0) {
    const index = this.operations.get(operation);
    if (index === undefined) throw new Error(`no operation ${operation}`);
    const { exports } = this;
    // At most 3 bytes of UTF-8 for each UTF-16 unit.
    const capacity = text.length * 3;
    const at = exports.qorv_input(capacity);
    const { written } = encoder.encodeInto(text, new Uint8Array(exports.memory.buffer, at, capacity));
    exports.qorv_input(written);
    const status = exports.qorv_run(index, format.index, arg);
    if (status === -3) throw new Error(`operation ${operation} refused its arguments`);
    const out = new Uint8Array(exports.memory.buffer, exports.qorv_output(), exports.qorv_output_size());
    return { status: ['text', 'nothing', 'refused'][-status], text: decoder.decode(out) };
  }

  // The text of an operation, or null when the core gave none.
  text(operation, format, input, arg = 0) {
    const result = this.run(operation, format, input, arg);
    return result.status === 'text' ? result.text : null;
  }

  #cString(at) {
    const bytes = new Uint8Array(this.exports.memory.buffer, at);
    return decoder.decode(bytes.subarray(0, bytes.indexOf(0)));
  }
}
