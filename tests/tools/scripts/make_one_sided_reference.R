# Writes the reference table that the one-sided compared bounds are checked
# against, with Debian's r-base-core: for alternative = "less" (an upper
# bound; the lower is 0) and "greater" (a lower bound; the upper is 1),
#   clopper_pearson: binom.test(x, n, alternative = ...)$conf.int
#   wilson:          prop.test(x, n, alternative = ..., correct = FALSE)$conf.int
#   wilson_cc:       prop.test(x, n, alternative = ..., correct = TRUE)$conf.int
#   jeffreys:        qbeta(level, x + 1/2, n - x + 1/2) for the upper bound, 1 at x = n;
#                    qbeta(1 - level, ...) for the lower bound, 0 at x = 0
#   agresti_coull:   with z = qnorm(level), n' = n + z^2, p' = (x + z^2/2) / n',
#                    p' + z sqrt(p' (1 - p') / n') cut at 1, or p' - ... cut at 0,
# on a seeded set of cases: every x for the smallest samples, the edges x = 0
# and x = n, samples up to 2^31 - 1, at the window's three levels and at
# others. The table is kept in the repository, so that the tests need no R;
# run this again to renew it.
#
# Usage: Rscript make_one_sided_reference.R > ../fixtures/one-sided-reference.csv

seed <- 20240611
levels <- c(90, 95, 99, 80, 97.5, 99.9)
alternatives <- c("less", "greater")
set.seed(seed, kind = "Mersenne-Twister", normal.kind = "Inversion")

random_size <- function(count) floor(10^runif(count, 0, 9.33))
size <- c()
observed <- c()
level <- c()
alternative <- c()
add <- function(n, x, at, side) {
  size <<- c(size, n)
  observed <<- c(observed, x)
  level <<- c(level, at)
  alternative <<- c(alternative, side)
}

# Both alternatives for each case, so that each case checks both sides.
add_both <- function(n, x, at) for (side in alternatives) add(n, x, at, side)

for (n in 1:20) for (x in 0:n) add_both(n, x, levels[(n + x) %% length(levels) + 1])
for (n in random_size(200)) for (x in c(0, n)) add_both(n, x, sample(levels, 1))
for (n in c(2147483647, 1e9)) for (x in c(0, 1, 14, n %/% 2, n - 1, n)) for (at in levels) add_both(n, x, at)
for (n in random_size(1500)) {
  kind <- runif(1)
  x <- if (kind < 0.1) {
    sample(0:min(n, 5), 1)
  } else if (kind < 0.2) {
    n - sample(0:min(n, 5), 1)
  } else {
    floor(runif(1, 0, n + 1))
  }
  add_both(n, x, sample(levels, 1))
}

jeffreys <- function(x, n, conf, side) {
  if (side == "less") c(0, if (x == n) 1 else qbeta(conf, x + 0.5, n - x + 0.5))
  else c(if (x == 0) 0 else qbeta(1 - conf, x + 0.5, n - x + 0.5), 1)
}
agresti_coull <- function(x, n, conf, side) {
  z <- qnorm(conf)
  size <- n + z^2
  centre <- (x + z^2 / 2) / size
  half <- z * sqrt(centre * (1 - centre) / size)
  if (side == "less") c(0, min(centre + half, 1)) else c(max(centre - half, 0), 1)
}

bounds <- t(mapply(function(x, n, at, side) {
  conf <- at / 100
  c(suppressWarnings(prop.test(x, n, alternative = side, conf.level = conf, correct = FALSE))$conf.int,
    suppressWarnings(prop.test(x, n, alternative = side, conf.level = conf, correct = TRUE))$conf.int,
    agresti_coull(x, n, conf, side),
    binom.test(x, n, alternative = side, conf.level = conf)$conf.int,
    jeffreys(x, n, conf, side))
}, observed, size, level, alternative))

number <- function(value) sprintf("%.17g", value)
cat(sprintf("# %s, binom.test, prop.test and qbeta as above, seed %d; bounds as fractions\n",
            R.version.string, seed))
cat("sample_size,observed_number,level,alternative,wilson_lower,wilson_upper,",
    "wilson_cc_lower,wilson_cc_upper,agresti_coull_lower,agresti_coull_upper,",
    "clopper_pearson_lower,clopper_pearson_upper,jeffreys_lower,jeffreys_upper\n", sep = "")
columns <- apply(bounds, 2, number)
cat(sprintf("%s,%s,%s,%s,%s\n", format(size, scientific = FALSE, trim = TRUE),
            format(observed, scientific = FALSE, trim = TRUE), as.character(level), alternative,
            apply(columns, 1, paste, collapse = ",")), sep = "")
