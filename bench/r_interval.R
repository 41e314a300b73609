# Times waldci::interval() on 1,000,000 rows against its peers on the same
# rows, in pairs in one run: a Wald interval written by hand in vectorised R
# (double arithmetic, qnorm's z, numbers not text: the floor of what R can
# do), and prop.test() in a loop over rows, as users compute one interval a
# row today (on fewer rows, as it takes some 100 microseconds a row; its
# time is scaled to the rows of the others). Prints the median of each and
# the median of the ratios of the rounds.
#
# The rows are those of bench/generate_batch_rows.py in kind (90 %
# computable, 5 % below the minimums, 5 % with the observed number above the
# sample size, at 90, 95 and 99 %), as integer vectors, seeded.
#
# Usage, with the package installed (R CMD INSTALL r):
#   Rscript bench/r_interval.R [--rows 1000000] [--rounds 11] [--loop-rows 10000]

arguments <- commandArgs(trailingOnly = TRUE)
option <- function(name, default) {
  at <- match(name, arguments)
  if (is.na(at)) default else as.numeric(arguments[at + 1L])
}
rows <- option("--rows", 1e6)
rounds <- option("--rounds", 11)
loop_rows <- option("--loop-rows", 10000)

seeded_rows <- function(count) {
  set.seed(20240621)
  kind <- runif(count)
  n <- sample(24:10000, count, replace = TRUE)
  x <- as.integer(floor(runif(count) * (n - 13)) + 14)
  small <- kind >= 0.90 & kind < 0.95
  n[small] <- sample(1:23, sum(small), replace = TRUE)
  x[small] <- sample(0:30, sum(small), replace = TRUE)
  above <- kind >= 0.95
  x[above] <- n[above] + as.integer(ceiling(runif(sum(above)) * n[above]))
  list(n = n, x = x, level = sample(c(90, 95, 99), count, replace = TRUE))
}

# The normal approximation as one writes it in R: every row, no minimums,
# the bounds in percent as numbers.
wald_by_hand <- function(n, x, level) {
  z <- qnorm(1 - (1 - level / 100) / 2)
  p <- x / n
  h <- z * suppressWarnings(sqrt(p * (1 - p) / n))  # NaN where x > n
  data.frame(proportion = 100 * p, lower = 100 * (p - h), upper = 100 * (p + h),
             reliability = 100 * h)
}

# One prop.test() a row, skipping the rows it refuses.
prop_test_loop <- function(n, x, level) {
  bounds <- matrix(NA_real_, length(n), 2)
  for (i in seq_along(n)) {
    if (x[i] > n[i]) next
    bounds[i, ] <- suppressWarnings(prop.test(x[i], n[i], conf.level = level[i] / 100))$conf.int
  }
  bounds
}

seconds <- function(f) {
  gc(FALSE)
  system.time(f())[["elapsed"]]
}

data <- seeded_rows(rows)
loop <- lapply(data, `[`, seq_len(loop_rows))
times <- list(interval = numeric(), wald = numeric(), prop_test = numeric())
for (round in seq_len(rounds)) {
  # Each round in another order, so that neither always runs first.
  contenders <- list(
    interval = function() waldci::interval(data$n, data$x, data$level),
    wald = function() wald_by_hand(data$n, data$x, data$level),
    prop_test = function() prop_test_loop(loop$n, loop$x, loop$level))
  for (name in if (round %% 2 == 1) names(contenders) else rev(names(contenders))) {
    times[[name]] <- c(times[[name]], seconds(contenders[[name]]))
  }
}
times$prop_test <- times$prop_test * rows / loop_rows

cat(sprintf("%d rows, %d rounds; prop.test timed on %d rows and scaled\n", rows, rounds,
            loop_rows))
for (name in names(times)) {
  cat(sprintf("  %-10s median %8.1f ms\n", name, 1000 * median(times[[name]])))
}
cat(sprintf("  interval / wald: median of the rounds' ratios %.2f\n",
            median(times$interval / times$wald)))
cat(sprintf("  prop_test / interval: median of the rounds' ratios %.0f\n",
            median(times$prop_test / times$interval)))
