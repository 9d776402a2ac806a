// Images and plain rects with rounded corners.
void main() {
  vec4 c = texture2D(uTexture, vUV) * vColor;
  c.a *= RoundedRectCoverage(vLocal, vHalfSize, vRadius);
  gl_FragColor = c;
}
