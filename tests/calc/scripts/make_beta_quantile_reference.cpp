// Writes the table BetaQuantileTest compares with: the beta quantiles below
// and above each tail probability, found by Boost's inversion in 50-digit
// arithmetic, where the rounding of double steps plays no part. Made once
// and kept, since compiling the 50-digit inversion costs a minute; build and
// run it again only to change the table:
//   cmake --build --preset release --target make_beta_quantile_reference
//   build/release/tests/calc/make_beta_quantile_reference A,B ... \
//       > tests/calc/beta-quantile-reference.csv
// Each argument is a pair of shapes; the tail probabilities are fixed here.
// Beside each probability, its standard normal quantile in double.
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdio>
#include <cstdlib>
#include <ios>

using Exact = boost::multiprecision::cpp_bin_float_50;

// Reads "A,B" into the two shapes.
bool readShapes(const char* text, double& a, double& b) {
  char* end = nullptr;
  a = std::strtod(text, &end);
  if (end == text || *end != ',') return false;
  const char* const second = end + 1;
  b = std::strtod(second, &end);
  return end != second && *end == '\0';
}

int main(int argc, char** argv) {
  std::printf("# Boost %s, cpp_bin_float_50; made by make_beta_quantile_reference",
              BOOST_LIB_VERSION);
  for (int i = 1; i < argc; ++i) std::printf(" %s", argv[i]);
  std::printf("\na,b,p,z,below,above\n");
  const boost::math::normal_distribution<double> normal;
  for (int i = 1; i < argc; ++i) {
    // The shapes and probabilities as the doubles the test hands over.
    double a = 0;
    double b = 0;
    if (!readShapes(argv[i], a, b)) {
      std::fprintf(stderr, "not a pair of shapes: %s\n", argv[i]);
      return 2;
    }
    for (const double p : {0.4999, 0.05, 0.025, 0.005, 1e-9}) {
      const Exact below = boost::math::ibeta_inv(Exact(a), Exact(b), Exact(p));
      const Exact above = boost::math::ibetac_inv(Exact(a), Exact(b), Exact(p));
      // The standard normal quantile with p above it, in double, as the
      // program finds it.
      const double z = boost::math::quantile(boost::math::complement(normal, p));
      std::printf("%.17g,%.17g,%.17g,%.17g,%s,%s\n", a, b, p, z,
                  below.str(25, std::ios::scientific).c_str(),
                  above.str(25, std::ios::scientific).c_str());
    }
  }
}
