// Records named checks, prints one line each, and closes with "N passed, N failed".
export class Checks {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }

  check(name, ok, detail = '') {
    if (ok) this.passed += 1;
    else this.failed += 1;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
    return ok;
  }

  // Waits for a page condition; a timeout is a failed check, not a crash of the run.
  async waitFor(page, name, predicate, arg, timeout = 10000) {
    try {
      await page.waitForFunction(predicate, arg, {timeout});
      return this.check(name, true);
    } catch (error) {
      return this.check(name, false, error.message.split('\n')[0]);
    }
  }

  summary() {
    console.log(`${this.passed} passed, ${this.failed} failed`);
    return this.failed === 0;
  }
}
