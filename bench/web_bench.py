"""Measures the web page in headless Chromium against the native builds, each
pair side by side in one run: the bytes the page loads, the time from
opening it to the first possible result, one calculation through the page's
entry point against the native portable build's (calc_benchmark), the
numbers of the coverage picture against coverage_benchmark's, and the
rows per second of a whole file against native waldci-batch --jobs 1,
and the size the core's memory reached on the whole file against on its
first 1,000 rows. Prints a Markdown table. Not a test; run by bench/web.sh.

Usage: web_bench.py PAGE_DIR CORE_WASM CALC_BENCHMARK BATCH_TOOLS ROWS_CSV ROUNDS
       [COVERAGE_BENCHMARK]
(BATCH_TOOLS: name=path pairs separated by commas).
"""
import gzip
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

page_dir, core_wasm, calc_benchmark, batch_tools, rows_csv, rounds = sys.argv[1:7]
coverage_benchmark = sys.argv[7] if len(sys.argv) > 7 else None
os.environ.setdefault("WALDCI_PAGE_DIR", page_dir)
# The browser helpers compare nothing with it here, but want one named.
os.environ.setdefault("WALDCI_NATIVE_BATCH", batch_tools.split(",")[0].split("=", 1)[1])
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
from page_session import Browser, PageServer, page_url_on_disk  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

rounds = int(rounds)
page = pathlib.Path(page_dir)
rows = sum(1 for _ in open(rows_csv, "rb")) - 1

# One calculation through the page's entry point, after a warm-up: the
# median of five timed runs of many calls, in nanoseconds.
CALCULATIONS_IN_PAGE = """
const [n, x, calls] = args;
for (let i = 0; i < 20000; i++) waldci.calculate(n, x, 95);
const times = [];
for (let run = 0; run < 5; run++) {
  const start = performance.now();
  for (let i = 0; i < calls; i++) waldci.calculate(n, x, 95);
  times.push((performance.now() - start) * 1e6 / calls);
}
times.sort((a, b) => a - b);
done(times[2]);
"""


# The coverage picture's numbers for one sample size, as the page works
# them out, after a warm-up: the median of three calls, in milliseconds.
COVERAGE_IN_PAGE = """
const [n] = args;
waldci.coverage(n, '95', {steps: 1000});
const times = [];
for (let run = 0; run < 3; run++) {
  const start = performance.now();
  waldci.coverage(n, '95', {steps: 1000});
  times.push(performance.now() - start);
}
times.sort((a, b) => a - b);
done(times[1]);
"""


def native_coverage(sample_size):
    """coverage_benchmark's CoveragePicture at the sample size, in milliseconds."""
    run = subprocess.run([coverage_benchmark, f"--benchmark_filter=CoveragePicture/{sample_size}$",
                          "--benchmark_format=json"], capture_output=True, check=True, text=True)
    return json.loads(run.stdout)["benchmarks"][0]["real_time"]


def native_calculation(case):
    """calc_benchmark's OneCalculation for the case, in nanoseconds."""
    run = subprocess.run([calc_benchmark, f"--benchmark_filter=OneCalculation/{case}$",
                          "--benchmark_min_time=1", "--benchmark_format=json"],
                         capture_output=True, check=True, text=True)
    return json.loads(run.stdout)["benchmarks"][0]["real_time"]


def page_file_run(browser, path=rows_csv):
    """From choosing the file to the download link, timed in the page, in
    seconds; and the size the core's memory reached in the run."""
    driver = browser.driver
    driver.execute_script(
        "const link = document.getElementById('file-download');"
        "window.benchEnd = null;"
        "new MutationObserver((changes, observer) => {"
        "  if (!link.hidden) { window.benchEnd = performance.now(); observer.disconnect(); }"
        "}).observe(link, {attributes: true});"
        "window.benchStart = performance.now();")
    driver.find_element(By.ID, "file-input").send_keys(str(path))
    browser.wait_for(lambda: driver.execute_script("return window.benchEnd"), seconds=600,
                     what="the file run")
    return driver.execute_script(
        "return [(window.benchEnd - window.benchStart) / 1000,"
        " performance.getEntriesByName('waldci-file-done').at(-1).detail.coreBytes]")


def native_file_seconds(tool):
    start = time.perf_counter()
    subprocess.run([tool, "--jobs", "1", rows_csv], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def main():
    print(f"load average before: {os.getloadavg()[0]:.1f}, {os.cpu_count()} cores")
    files = {name: (page / name).stat().st_size for name in ("index.html", "waldci.css", "waldci.js")}
    wasm = pathlib.Path(core_wasm).read_bytes()
    print("\n| What the page loads | bytes |\n|---|---|")
    for name, size in files.items():
        print(f"| {name} | {size:,} |")
    print(f"| in all | {sum(files.values()):,} |")
    print(f"| (the core's WebAssembly inside waldci.js: {len(wasm):,} bytes, "
          f"{len(gzip.compress(wasm, 9)):,} gzip-compressed, in base64) | |")

    browser = Browser()
    server = PageServer()
    try:
        ready = {"file://": [], "http://127.0.0.1": []}
        for _ in range(rounds * 4):
            for where, url in (("file://", page_url_on_disk()), ("http://127.0.0.1", server.url)):
                browser.open(url)
                ready[where].append(browser.driver.execute_script(
                    "return performance.getEntriesByName('waldci-ready')[0].startTime"))
        print("\n| From opening the page to the first possible result | median | range |\n|---|---|---|")
        for where, times in ready.items():
            print(f"| {where} ({len(times)} loads) | {statistics.median(times):.0f} ms | "
                  f"{min(times):.0f}–{max(times):.0f} ms |")

        browser.open(page_url_on_disk())
        print("\n| One calculation with its five lines | native portable | page | page / native |"
              "\n|---|---|---|---|")
        for case, n, x in (("WindowExample", "200", "56"), ("LargestSample", "2147483647", "14")):
            pairs = []
            for _ in range(rounds):
                native = native_calculation(case)
                in_page = browser.run_async(CALCULATIONS_IN_PAGE, n, x, 200000)
                pairs.append((native, in_page))
            ratios = [p / n_ for n_, p in pairs]
            print(f"| {n} and {x} | {statistics.median(n_ for n_, _ in pairs):.0f} ns | "
                  f"{statistics.median(p for _, p in pairs):.0f} ns | "
                  f"{statistics.median(ratios):.2f} ({min(ratios):.2f}–{max(ratios):.2f}) |")

        if coverage_benchmark:
            print("\n| The coverage picture's numbers: six methods, 1,001 proportions | native "
                  "portable | page | page / native |\n|---|---|---|---|")
            for n in ("50", "1000", "100000"):
                pairs = [(native_coverage(n), browser.run_async(COVERAGE_IN_PAGE, n))
                         for _ in range(rounds)]
                ratios = [p / n_ for n_, p in pairs]
                print(f"| n = {int(n):,} | {statistics.median(n_ for n_, _ in pairs):.1f} ms | "
                      f"{statistics.median(p for _, p in pairs):.1f} ms | "
                      f"{statistics.median(ratios):.2f} ({min(ratios):.2f}–{max(ratios):.2f}) |")

        tools = [entry.split("=", 1) for entry in batch_tools.split(",")]
        print(f"\n| A file of {rows:,} rows | rows per second | its time / the page's |\n|---|---|---|")
        times = {name: [] for name, _ in tools}
        times["page"] = []
        for _ in range(rounds):
            for name, tool in tools:
                times[name].append(native_file_seconds(tool))
            browser.open(page_url_on_disk())
            seconds, large_core = page_file_run(browser)
            times["page"].append(seconds)
        for name in times:
            ratios = [t / p for t, p in zip(times[name], times["page"])]
            print(f"| {name} | {rows / statistics.median(times[name]):,.0f} | "
                  f"{statistics.median(ratios):.2f} |")

        # The memory a file takes does not grow with its rows: the core's
        # after the first 1,000 rows against after all of them.
        with tempfile.TemporaryDirectory() as work:
            small = pathlib.Path(work) / "rows-1000.csv"
            with open(rows_csv, "rb") as source:
                small.write_bytes(b"".join(line for _, line in zip(range(1001), source)))
            browser.open(page_url_on_disk())
            _, small_core = page_file_run(browser, small)
        print(f"\n| The core's memory at the end of a file | 1,000 rows | {rows:,} rows |\n"
              f"|---|---|---|\n| the page's worker | {small_core / 2**20:.1f} MiB | "
              f"{large_core / 2**20:.1f} MiB |")
    finally:
        browser.close()
        server.close()
    print(f"\nload average after: {os.getloadavg()[0]:.1f}")


main()
