// How the browser tests tell each check: "ok" or "FAIL", what was checked, and the seconds since
// the test began, so a slow step shows in the log; the tally at the end is the test's verdict.
// `prefix` starts every line (a test sharing its log with another names itself).
export function checks(prefix = '') {
  let passed = 0;
  let failed = 0;
  const began = Date.now();
  function check(what, ok, detail = '') {
    if (ok) passed++;
    else failed++;
    const at = ((Date.now() - began) / 1000).toFixed(1);
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${prefix}${what}${detail ? ` (${detail})` : ''} [${at} s]`);
    return ok;
  }
  function finish() {
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
  }
  return { check, finish };
}
