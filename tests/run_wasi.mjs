// SPDX-FileCopyrightText: 2026 The summa authors
// SPDX-License-Identifier: MIT
// Runs a WebAssembly module built for WASI under Node.js, as a command:
//
//   node --no-warnings run_wasi.mjs MODULE [ARG...]
//
// The module gets the arguments (its own path first, as argv[0]), this
// process's standard streams and no file system; its exit status is ours.
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [module_path, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [module_path, ...args], returnOnExit: true });
const module = await WebAssembly.compile(await readFile(module_path));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
