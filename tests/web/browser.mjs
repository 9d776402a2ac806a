// How the web tests and benchmarks start Debian's chromium: headless (playwright's default), with
// nothing fetched behind the page's back, and without the sandbox only where it cannot run (root).
export const chromiumArgs = [
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--no-first-run", "--disable-quic", "--autoplay-policy=no-user-gesture-required",
  ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
];
