// Debian's Chromium, headless, driven by puppeteer-core, for the browser
// build's tests and benchmarks. Chromium is found on PATH or in CHROMIUM.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // next
    }
  }
  throw new Error('Chromium was not found on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

// A browser with a profile of its own, which `close` removes. Background
// networking stays off: this machine refuses outside connections.
export async function launch({ profile } = {}) {
  const dir = profile || mkdtempSync(path.join(tmpdir(), 'quiz-chromium-'));
  const args = [
    '--headless=new',
    '--use-gl=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${dir}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, headless: true, defaultViewport: null });
  const close = async () => {
    await browser.close().catch(() => {});
    if (!profile) rmSync(dir, { recursive: true, force: true });
  };
  return { browser, close, profile: dir };
}

// A phone: 390x844 CSS pixels at a pixel ratio of 3, by touch.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Every console line and page error, for the "no error" checks.
export function recordConsole(page) {
  const lines = [];
  page.on('console', (m) => lines.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => lines.push({ type: 'pageerror', text: String(e) }));
  return lines;
}

// Waits for a condition in the page, bounded: fails with `what` if it never holds.
export async function until(page, what, fn, arg, timeout = 30000) {
  try {
    return await page.waitForFunction(fn, { timeout, polling: 50 }, arg);
  } catch (e) {
    throw new Error(`gave up waiting for ${what}: ${e.message}`);
  }
}
