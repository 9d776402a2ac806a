// Images and text: the texture tinted by the vertex colour.
//
// It also reads the varyings the rounded-corner shaders read, and shows none of them: a software
// renderer (llvmpipe) builds its triangle set-up code anew for each set of varyings a fragment
// shader reads, about 5 ms at the first frame that draws with it; with the same set, plain quads
// and rounded ones share one.
void main() {
  vec4 c = texture2D(uTexture, vUV) * vColor;
  if (vRadius < 0.0) c = vec4(vLocal, vHalfSize);  // never: radii are not negative
  gl_FragColor = c;
}
