# Writes the reference table that waldci-batch --compare wilson-cc is checked
# against: R's prop.test(x, n, correct = TRUE)$conf.int (Debian's r-base-core)
# for a seeded set of cases: every x for the smallest samples, x = n/2 where
# the continuity correction vanishes and x = (n +- 1)/2 where it is 0.5 again,
# the edges x = 0 and x = n, samples up to 2^31 - 1, at the window's three
# levels and at others. The table is kept in the repository, so that the
# tests need no R; run this again to renew it.
#
# Usage: Rscript make_wilson_cc_reference.R > ../fixtures/wilson-cc-reference.csv

seed <- 20240611
levels <- c(90, 95, 99, 80, 97.5, 99.9)
set.seed(seed, kind = "Mersenne-Twister", normal.kind = "Inversion")

random_size <- function(count) floor(10^runif(count, 0, 9.33))
size <- c()
observed <- c()
level <- c()
add <- function(n, x, at) {
  size <<- c(size, n)
  observed <<- c(observed, x)
  level <<- c(level, at)
}

for (n in 1:30) for (x in 0:n) add(n, x, levels[(n + x) %% length(levels) + 1])
for (n in c(2, 3, 10, 11, 100, 101, 1e6, 1e6 + 1, 2147483646, 2147483647)) {
  for (x in unique(c(floor(n / 2) - 1, floor(n / 2), ceiling(n / 2), ceiling(n / 2) + 1))) {
    for (at in levels) add(n, x, at)
  }
}
for (n in random_size(500)) for (x in c(0, n)) add(n, x, sample(levels, 1))
for (n in c(2147483647, 1e9)) {
  for (x in c(0, 1, 14, n %/% 2, n - 1, n)) for (at in levels) add(n, x, at)
}
for (n in random_size(8000)) {
  kind <- runif(1)
  x <- if (kind < 0.1) {
    sample(0:min(n, 5), 1)
  } else if (kind < 0.2) {
    n - sample(0:min(n, 5), 1)
  } else if (kind < 0.3) {
    n %/% 2
  } else {
    floor(runif(1, 0, n + 1))
  }
  add(n, x, sample(levels, 1))
}

bounds <- t(mapply(function(x, n, at) {
  suppressWarnings(prop.test(x, n, conf.level = at / 100, correct = TRUE))$conf.int
}, observed, size, level))

number <- function(value) sprintf("%.17g", value)
cat(sprintf("# %s, prop.test(x, n, conf.level = level / 100, correct = TRUE), seed %d; bounds as fractions\n",
            R.version.string, seed))
cat("sample_size,observed_number,level,wilson_cc_lower,wilson_cc_upper\n")
cat(sprintf("%s,%s,%s,%s,%s\n", format(size, scientific = FALSE, trim = TRUE),
            format(observed, scientific = FALSE, trim = TRUE), as.character(level),
            number(bounds[, 1]), number(bounds[, 2])), sep = "")
