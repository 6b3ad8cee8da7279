// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Runs a WebAssembly module built for WASI under Node.js, as a command:
//
//   node --no-warnings run_wasi.mjs MODULE [ARG...]
//
// The module gets the arguments (its own path first, as argv[0]), this
// process's standard streams, and as its only file system an empty directory
// of its own at /tmp (the unit tests keep what they capture there), removed
// when it ends; its exit status is ours.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { WASI } from 'node:wasi';

const [module_path, ...args] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'run_wasi-'));
try {
    const wasi = new WASI({
        version: 'preview1', args: [module_path, ...args], preopens: { '/tmp': scratch },
        returnOnExit: true,
    });
    const module = await WebAssembly.compile(readFileSync(module_path));
    // wasiImport by name, as Node.js 18 (Debian 12's) has no getImportObject.
    const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
    process.exitCode = wasi.start(instance);
} finally {
    rmSync(scratch, { recursive: true, force: true });
}
