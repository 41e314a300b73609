# interval() and result_lines() against waldci-batch on 100,000 seeded rows:
# the same digits, words, stored bytes and lines. The rows reach the tool as
# a CSV file's text and interval() as R's integers and level strings, so the
# two ways of reading agree too.

seeded_rows <- function(rows) {
  set.seed(20261218)
  n <- as.integer(round(exp(runif(rows, log(10), log(2e9)))))
  x <- as.integer(pmin(round(n * runif(rows, 0, 1.05)), 2147483647))
  # Small samples often, where the minimums and the notes are.
  small <- runif(rows) < 0.3
  n[small] <- sample(10:400, sum(small), replace = TRUE)
  x[small] <- as.integer(round(n[small] * runif(sum(small), 0, 1.1)))
  n[runif(rows) < 0.01] <- NA
  x[runif(rows) < 0.01] <- NA
  level <- sample(c("90", "95", "99", "0.95", "99%", "0.9"), rows, replace = TRUE)
  level[runif(rows) < 0.005] <- "NA"
  data.frame(sample_size = n, observed_number = x, level = level)
}

written_file <- function(rows) {
  path <- tempfile(fileext = ".csv")
  utils::write.csv(rows, path, row.names = FALSE, quote = FALSE)
  path
}

test_that("100,000 seeded rows give waldci-batch --exact's table", {
  rows <- seeded_rows(100000)
  input <- written_file(rows)
  output <- tempfile(fileext = ".csv")
  on.exit(unlink(c(input, output)))
  # 1: the rows without a level are skipped.
  expect_identical(attr(run_batch_tool(c("--exact", "-o", output, input)), "exit_status"), 1L)
  written <- read_written(output)

  level <- ifelse(rows$level == "NA", NA, rows$level)
  r <- interval(rows$sample_size, rows$observed_number, level)
  expect_identical(as.character(r$outcome), written$outcome)
  for (column in c("proportion", "lower", "upper", "reliability")) {
    expect_identical(ifelse(is.na(r[[column]]), "", r[[column]]), written[[column]],
                     label = column)
  }
  expect_identical(r$message, written$message)
  expect_identical(r$note, written$note)
  for (column in grep("_exact$", names(r), value = TRUE)) {
    hex <- written[[sub("_exact$", "_hex", column)]]
    expect_identical(r[[column]], six_byte_value(hex), label = column)
  }
  # The rows cover every outcome.
  expect_setequal(unique(written$outcome), levels(r$outcome))
})

test_that("100,000 seeded rows give waldci-batch --lines' lines", {
  rows <- seeded_rows(100000)
  input <- written_file(rows)
  on.exit(unlink(input))
  written <- run_batch_tool(c("--lines", input))
  expect_identical(attr(written, "exit_status"), 1L)
  written <- matrix(written, ncol = 6, byrow = TRUE)[, 1:5]

  level <- ifelse(rows$level == "NA", NA, rows$level)
  lines <- result_lines(rows$sample_size, rows$observed_number, level)
  drawn <- !is.na(lines[, 1])
  expect_identical(lines[drawn, ], written[drawn, ])
  # Where the window draws nothing, the tool writes empty lines, or the
  # error box's words for an observed number above the sample size.
  expect_true(all(written[!drawn, 2:5] == ""))
  expect_true(all(written[!drawn, 1] %in% c("", "Invalid floating point operation")))
})
