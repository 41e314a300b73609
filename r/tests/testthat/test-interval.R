test_that("the window's example gives its digits and stored values", {
  r <- interval(200, 56)
  expect_identical(as.character(r$outcome), "computed")
  expect_identical(unlist(r[c("proportion", "lower", "upper", "reliability")], use.names = FALSE),
                   c("28.00", "21.78", "34.22", "6.22"))
  expect_identical(c(r$message, r$note), c("", ""))
  # The six-byte values, as waldci-batch --exact writes them for this row.
  expect_identical(r$lower_exact, six_byte_value("7EFCC69AFF5E"))
  expect_identical(r$z_value_exact, six_byte_value("8114AE47E17A"))
  expect_false(r$z_value_exact == qnorm(0.975))
})

test_that("the columns are waldci-batch's, typed for R", {
  r <- interval(c(200, NA), c(56, 14))
  written <- names(read_batch(charToRaw("sample_size,observed_number,level\n"), exact = TRUE))
  expect_identical(names(r), setdiff(written[-(1:3)], grep("_hex$", written, value = TRUE)))
  expect_identical(levels(r$outcome), c("computed", "not-computed", "error", "skipped"))
  expect_type(r$lower, "character")
  expect_type(r$upper_exact, "double")
  expect_identical(r$lower[2], NA_character_)
  expect_identical(r$sample_size_exact[2], NA_real_)
})

test_that("every kind of missing or faulty entry gives a row with its reason", {
  cases <- list(
    list(n = NA, x = 56, outcome = "not-computed", message = "sample size is missing"),
    list(n = NA_integer_, x = 56L, outcome = "not-computed", message = "sample size is missing"),
    list(n = NaN, x = 56, outcome = "not-computed", message = "sample size is missing"),
    list(n = NA_character_, x = "56", outcome = "not-computed",
         message = "sample size is missing"),
    list(n = "NA", x = "56", outcome = "not-computed", message = "sample size is missing"),
    list(n = 200, x = NA, outcome = "not-computed", message = "observed number is missing"),
    list(n = "abc", x = 56, outcome = "not-computed",
         message = "sample size 'abc' is not a number"),
    # Strings in UTF-8 and in Latin-1 are quoted in UTF-8.
    list(n = "zw\u00f6lf", x = 56, outcome = "not-computed",
         message = "sample size 'zw\u00f6lf' is not a number"),
    list(n = iconv("zw\u00f6lf", "UTF-8", "latin1"), x = 56, outcome = "not-computed",
         message = "sample size 'zw\u00f6lf' is not a number"),
    list(n = 200.5, x = 56, outcome = "not-computed",
         message = "sample size '200.5' is not a whole number"),
    list(n = 1e10, x = 56, outcome = "not-computed",
         message = "sample size '1e+10' is out of range: the largest whole number taken is 2147483647"),
    list(n = Inf, x = 56, outcome = "not-computed",
         message = "sample size 'Inf' is out of range: the largest whole number taken is 2147483647"),
    list(n = 20, x = 13, outcome = "not-computed",
         message = "sample size 20 is below the minimum of 24 and observed number 13 is below the minimum of 14"),
    list(n = 200, x = 300, outcome = "error",
         message = "observed number 300 exceeds the sample size 200 (Invalid floating point operation)")
  )
  for (case in cases) {
    r <- interval(case$n, case$x)
    label <- paste(deparse(case[c("n", "x")]), collapse = "")
    expect_identical(as.character(r$outcome), case$outcome, label = label)
    expect_identical(r$message, case$message, label = label)
    expect_identical(r$proportion, NA_character_, label = label)
  }
})

test_that("a missing level skips the row; a level that is none is an error", {
  skipped <- interval(200, 56, level = c(95, NA))
  expect_identical(as.character(skipped$outcome), c("computed", "skipped"))
  expect_identical(skipped$message[2], "level is missing")
  expect_error(interval(200, 56, 97.5), "level '97.5' has no tabled z", fixed = TRUE)
  expect_error(interval(200, 56, c(95, 101)), "level '101' is not a level.*\\(level\\[2\\]\\)")
  expect_error(interval(200, 56, "ninety"), "level 'ninety' is not a level")
  expect_error(result_lines(200, 56, 80), "has no tabled z")
})

test_that("levels are taken in every spelling waldci-batch takes", {
  spellings <- list(95, 95L, 0.95, "95", "95%", "95 %", " 0.95 ", "95.0")
  expected <- interval(200, 56, 95)
  for (level in spellings) {
    expect_identical(interval(200, 56, level), expected, label = deparse(level))
  }
  expect_identical(interval(200, 56, "99%")$lower, "19.82")
  expect_identical(interval(200, 56, 0.9)$lower, "22.78")
  # More distinct spellings in one column than the reader remembers.
  many <- c("95", "95%", "95 %", " 0.95 ", "95.0", "0.950", "99", "0.99", "99 %", "90",
            "0.9", "90.0")
  column <- c(many, rev(many), many[c(3, 11, 7, 1)])
  one_by_one <- do.call(rbind, lapply(column, function(level) interval(200, 56, level)))
  rownames(one_by_one) <- NULL
  expect_identical(interval(200, 56, column), one_by_one)
})

test_that("the arguments recycle as a data frame's columns do", {
  r <- interval(c(200, 400), 56, level = c(90, 95, 99, 95))
  expect_identical(nrow(r), 4L)
  rows <- do.call(rbind, Map(interval, c(200, 400, 200, 400), 56, c(90, 95, 99, 95)))
  rownames(rows) <- NULL
  expect_identical(r, rows)
  expect_error(interval(1:3 + 100, 14:15), "`n` has 3, `x` has 2, `level` has 1 values")
  expect_error(interval(numeric(0), 14), "lengths recycle only")
  empty <- interval(integer(0), integer(0), numeric(0))
  expect_identical(nrow(empty), 0L)
  expect_identical(names(empty), names(interval(200, 56)))
})

test_that("values of another type are refused, naming the argument", {
  cases <- list(
    list(n = TRUE, x = 56, error = "`n` must be a vector of counts.*not TRUE or FALSE"),
    list(n = 200, x = factor(56), error = "`x` is a factor: give its labels"),
    list(n = list(200), x = 56, error = "`n` must be a vector of counts.*not list"),
    list(n = as.Date("2020-01-01"), x = 56, error = "`n` must be a vector of counts.*not Date"),
    list(n = matrix(200), x = 56, error = "`n` must be a vector of counts"),
    list(n = 200, x = 3i, error = "`x` must be a vector of counts.*not complex")
  )
  for (case in cases) {
    expect_error(interval(case$n, case$x), case$error, label = deparse(case$n))
  }
  expect_error(interval(200, 56, level = factor(95)), "`level` is a factor")
  expect_error(interval(200, 56, as_typed = NA), "`as_typed` must be TRUE or FALSE")
})

test_that("strings are read as data, or as a person types them", {
  texts <- c(" 25", "$18", "25 ", "25.0", "1e3", "2e2")
  as_data <- interval(texts, 14)
  as_typed <- interval(texts, 14, as_typed = TRUE)
  expect_identical(as.character(as_data$outcome),
                   c("computed", "not-computed", "computed", "computed", "computed", "computed"))
  expect_identical(as_typed$sample_size_exact, c(25, 24, NA, NA, NA, NA))
  expect_identical(as_typed$message[3], "sample size '25 ' is not a whole number")
  expect_identical(interval(200L, 56L), interval("200", "5.6e1"))
})

test_that("the note says where the normal approximation is poor", {
  r <- interval(c(40, 200), c(37, 56))
  expect_match(r$note[1], "^normal approximation poor: n\\*\\(1-p\\) = 3 is below 5")
  expect_identical(r$note[2], "")
  # The upper bound is not clamped at 100 %.
  expect_identical(interval(24, 23)$upper, "103.83")
})

test_that("the five lines are the window's, NA where it draws none", {
  lines <- result_lines(c(200, 20, 200), c(56, 14, 300))
  expect_identical(dim(lines), c(3L, 5L))
  expect_identical(lines[1, ], c(
    "Confidence level is: 95 %",
    "Confidence interval is: (  21.78%  ;    34.22% )",
    "The reliability is   6.22%",
    "Sample proportion is   28.00%",
    "Sample proportion plus or minus the reliability gives the confidence interval"))
  expect_true(all(is.na(lines[2:3, ])))
})

test_that("many rows on several threads keep their order", {
  set.seed(7)
  n <- sample(24:5000, 60000, replace = TRUE)
  x <- pmin(n, sample(14:400, 60000, replace = TRUE))
  r <- interval(n, x)
  picked <- c(1, 16384, 16385, 30000, 59999, 60000)
  some <- r[picked, ]
  one_by_one <- do.call(rbind, Map(interval, n[picked], x[picked]))
  rownames(some) <- rownames(one_by_one) <- NULL
  expect_identical(some, one_by_one)
})
